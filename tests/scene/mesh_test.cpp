// Triangle and Mesh: allocation, normals, winding, drawing, release and SetData's input.
#include "scene/mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_test_support.h"

namespace {

using scenetest::ExpectVecEq;
using scenetest::Record;
using testing::ElementsAre;
using testing::IsEmpty;

// Takes a Mesh through allocation, normals, winding, drawing and release, and checks its Triangles
// along the way. Each triangle points into the vertex and normal arrays of its mesh, so it depends
// on the mesh that allocated it. Tests either build the mesh by hand, with Alloc and then vertices
// and corners, or pass packed arrays to SetData, which also computes the face normals. The fixture
// owns one mesh and releases it after each test.
class MeshTest : public testing::Test {
protected:
    void SetUp() override { UseSharedGlTestContext(); }
    void TearDown() override { mesh.Release(); }

    // Corners 0, 1, 2 of the cube's +Z face.
    void AllocFace() {
        // Alloc comes first because it creates the arrays that the next lines write to.
        mesh.Alloc(3, 1, 0);
        mesh.vertices[0].Set(1, 1, 1);
        mesh.vertices[1].Set(-1, 1, 1);
        mesh.vertices[2].Set(-1, -1, 1);
        mesh.triangles[0].SetIndices(0, 1, 2);
    }

    Mesh mesh;
};

// With both counts at 0 and null arrays, computing and drawing must be harmless and reach OpenGL
// with nothing.
TEST_F(MeshTest, NewMeshIsEmptyAndDoesNothing) {
    EXPECT_EQ(mesh.vertices, nullptr);
    EXPECT_EQ(mesh.normals, nullptr);
    EXPECT_EQ(mesh.triangles, nullptr);
    EXPECT_EQ(mesh.vertexCount, 0u);
    EXPECT_EQ(mesh.triangleCount, 0u);
    EXPECT_EQ(mesh.materialIndex, -1);
    EXPECT_EQ(mesh.visible, 1);
    EXPECT_THAT(Record([&] {
                    mesh.ComputeNormals();
                    mesh.Render();
                }),
                IsEmpty());
}

TEST_F(MeshTest, AllocTiesEveryTriangleToTheMeshArrays) {
    EXPECT_EQ(mesh.Alloc(8, 12, 0), 1);
    EXPECT_EQ(mesh.vertexCount, 8u);
    EXPECT_EQ(mesh.triangleCount, 12u);
    EXPECT_EQ(mesh.materialIndex, 0);
    for (unsigned int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ExpectVecEq(mesh.vertices[i], 0, 0, 0);
        ExpectVecEq(mesh.normals[i], 0, 0, 0);
    }
    for (unsigned int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const Triangle& t = mesh.triangles[i];
        // Corners of -1 name no vertex yet; they have to be set before the triangle is of use.
        EXPECT_EQ(t.index0, -1);
        EXPECT_EQ(t.index1, -1);
        EXPECT_EQ(t.index2, -1);
        EXPECT_EQ(t.visible, 1);
        ExpectVecEq(t.normal, 0, 0, 0);
        // The pointers themselves are compared: triangles share the mesh's arrays, so a vertex
        // changed in the mesh changes for its triangles too.
        EXPECT_EQ(t.vertices, mesh.vertices);
        EXPECT_EQ(t.normals, mesh.normals);
    }
}

TEST_F(MeshTest, EmptyAllocationComputesAndDrawsNothing) {
    EXPECT_EQ(mesh.Alloc(0, 0, -1), 1);
    EXPECT_THAT(Record([&] {
                    mesh.ComputeNormals();
                    mesh.Render();
                }),
                IsEmpty());
}

TEST_F(MeshTest, NormalFollowsWindingOnlyAtTheNextCompute) {
    AllocFace();
    Triangle& t = mesh.triangles[0];
    t.ComputeNormal();
    // The edges from corner 0 are (-2, 0, 0) and (-2, -2, 0), whose cross product is (0, 0, 4). It
    // is not scaled to length 1.
    ExpectVecEq(t.normal, 0, 0, 4);
    t.Flip();
    EXPECT_THAT((std::array{t.index0, t.index1, t.index2}), ElementsAre(0, 2, 1));
    // Flip swaps the last two corners but leaves the stored normal alone, so the normal is out of
    // date until it is computed again.
    ExpectVecEq(t.normal, 0, 0, 4);
    t.ComputeNormal();
    ExpectVecEq(t.normal, 0, 0, -4);
    mesh.Flip();
    EXPECT_THAT((std::array{t.index0, t.index1, t.index2}), ElementsAre(0, 1, 2));
}

// Both edges are zero and so is their cross product; as nothing is normalised, no division by zero
// can arise.
TEST_F(MeshTest, TriangleOnOneVertexHasZeroNormal) {
    AllocFace();
    mesh.triangles[0].SetIndices(2, 2, 2);
    mesh.ComputeNormals();
    ExpectVecEq(mesh.triangles[0].normal, 0, 0, 0);
}

// The face normal is (0, 0, 4) by now, yet the normals sent are those in the mesh's array, still
// zero from Alloc.
TEST_F(MeshTest, TriangleSendsPerVertexNormalsNotTheFaceNormal) {
    AllocFace();
    mesh.ComputeNormals();
    EXPECT_THAT(Record([&] { mesh.triangles[0].Render(); }),
                ElementsAre("glBegin(GL_TRIANGLES)", "glNormal3f(0, 0, 0)", "glVertex3f(1, 1, 1)",
                            "glNormal3f(0, 0, 0)", "glVertex3f(-1, 1, 1)", "glNormal3f(0, 0, 0)",
                            "glVertex3f(-1, -1, 1)", "glEnd()"));
}

TEST_F(MeshTest, HiddenMeshOrTriangleIsSkipped) {
    mesh.Alloc(3, 3, 0);
    mesh.vertices[1].Set(1, 0, 0);
    mesh.vertices[2].Set(2, 0, 0);
    // Each triangle sits wholly on its own vertex, so the x values drawn tell which ones were
    // sent: 0 and 2 appear, and 1 is hidden.
    for (int i = 0; i < 3; ++i) {
        mesh.triangles[i].SetIndices(i, i, i);
    }
    mesh.triangles[1].visible = 0;
    EXPECT_THAT(Record([&] { mesh.Render(); }),
                ElementsAre("glBegin(GL_TRIANGLES)", "glNormal3f(0, 0, 0)", "glVertex3f(0, 0, 0)",
                            "glNormal3f(0, 0, 0)", "glVertex3f(0, 0, 0)", "glNormal3f(0, 0, 0)",
                            "glVertex3f(0, 0, 0)", "glEnd()", "glBegin(GL_TRIANGLES)",
                            "glNormal3f(0, 0, 0)", "glVertex3f(2, 0, 0)", "glNormal3f(0, 0, 0)",
                            "glVertex3f(2, 0, 0)", "glNormal3f(0, 0, 0)", "glVertex3f(2, 0, 0)",
                            "glEnd()"));
    mesh.visible = 0;
    EXPECT_THAT(Record([&] { mesh.Render(); }), IsEmpty());
}

TEST_F(MeshTest, ReleaseEmptiesTheMeshAndMayRepeat) {
    AllocFace();
    mesh.visible = 0;
    mesh.Release();
    mesh.Release();
    EXPECT_EQ(mesh.vertices, nullptr);
    EXPECT_EQ(mesh.normals, nullptr);
    EXPECT_EQ(mesh.triangles, nullptr);
    EXPECT_EQ(mesh.vertexCount, 0u);
    EXPECT_EQ(mesh.triangleCount, 0u);
    EXPECT_EQ(mesh.materialIndex, -1);
    // Visibility survives Release, whereas the material index goes back to -1.
    EXPECT_EQ(mesh.visible, 0);
    // A released mesh can be filled again, and its triangles are then tied to the new arrays.
    EXPECT_EQ(mesh.Alloc(2, 1, 3), 1);
    EXPECT_EQ(mesh.triangles[0].vertices, mesh.vertices);
}

TEST_F(MeshTest, SetDataCopiesPackedVerticesAndCornerTriples) {
    const float square[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const int corners[] = {0, 1, 2, 2, 3, 0};
    EXPECT_EQ(mesh.SetData(square, 4, corners, 2, 5), 1);
    EXPECT_EQ(mesh.vertexCount, 4u);
    EXPECT_EQ(mesh.triangleCount, 2u);
    EXPECT_EQ(mesh.materialIndex, 5);
    ExpectVecEq(mesh.vertices[2], 1, 1, 0);
    ExpectVecEq(mesh.normals[3], 0, 0, 0);
    const Triangle& second = mesh.triangles[1];
    EXPECT_THAT((std::array{second.index0, second.index1, second.index2}), ElementsAre(2, 3, 0));
    EXPECT_EQ(second.vertices, mesh.vertices);
    EXPECT_EQ(second.normals, mesh.normals);
    // Unlike Alloc, SetData computes the normals: the edges (1, 0, 0) and (1, 1, 0) give (0, 0,
    // 1).
    ExpectVecEq(mesh.triangles[0].normal, 0, 0, 1);
    ExpectVecEq(second.normal, 0, 0, 1);
}

TEST_F(MeshTest, SetDataWithoutTrianglesKeepsTheVertices) {
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // A null corner array is accepted when the triangle count is 0.
    EXPECT_EQ(mesh.SetData(points, 3, nullptr, 0, 0), 1);
    EXPECT_EQ(mesh.vertexCount, 3u);
    EXPECT_EQ(mesh.triangleCount, 0u);
    ExpectVecEq(mesh.vertices[0], 0, 0, 0);
    ExpectVecEq(mesh.vertices[1], 1, 0, 0);
    ExpectVecEq(mesh.vertices[2], 0, 1, 0);
    for (unsigned int i = 0; i < 3; ++i) {
        ExpectVecEq(mesh.normals[i], 0, 0, 0);
    }
}

// A corner outside the vertices would be read past the array at every draw: such a triangle is
// kept on vertex 0 and hidden, while its neighbours stay as given.
TEST_F(MeshTest, SetDataHidesTrianglesWithCornersOutsideTheVertices) {
    const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    struct Case {
        const char* name;
        int bad[3];
    };
    // The valid corners are 0 to 2, so the cases take the nearest value on either side and the
    // largest int.
    const Case cases[] = {
        {"negative corner", {0, -1, 2}},
        {"corner at the vertex count", {0, 1, 3}},
        {"far corner", {2147483647, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int corners[] = {0, 1, 2, c.bad[0], c.bad[1], c.bad[2], 2, 1, 0};
        mesh.SetData(points, 3, corners, 3, 0);
        const Triangle& t = mesh.triangles[1];
        // All three corners go to vertex 0, not just the bad one, which also makes the normal
        // zero.
        EXPECT_THAT((std::array{t.index0, t.index1, t.index2}), ElementsAre(0, 0, 0));
        EXPECT_EQ(t.visible, 0);
        ExpectVecEq(t.normal, 0, 0, 0);
        EXPECT_EQ(mesh.triangles[2].index0, 2);
        // The last triangle runs through the same points the other way round, so its normal points
        // to -Z.
        ExpectVecEq(mesh.triangles[2].normal, 0, 0, -1);
        std::vector<std::string> calls = Record([&] { mesh.Render(); });
        // A drawn triangle makes 8 calls: begin, three pairs of normal and vertex, and end. Two of
        // the three are drawn, hence 16.
        EXPECT_EQ(calls.size(), 16u);
        // The mesh is emptied before the next case fills it again.
        mesh.Release();
    }
}

// With no vertex 0 to fall back on, the triangle is dropped instead of hidden, and the call still
// returns 1.
TEST_F(MeshTest, SetDataWithoutVerticesKeepsNoTriangle) {
    const int corners[] = {0, 0, 0};
    EXPECT_EQ(mesh.SetData(nullptr, 0, corners, 1, 0), 1);
    EXPECT_EQ(mesh.triangleCount, 0u);
    EXPECT_THAT(Record([&] { mesh.Render(); }), IsEmpty());
}

}  // namespace
