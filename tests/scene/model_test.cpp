// Model: its matrix from the real library, the cube it builds, how it draws, owns and names.
#include "scene/model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scene_test_support.h"

namespace {

using scenetest::ExpectMatrixNear;
using scenetest::ExpectVecEq;
using scenetest::ExpectVecNear;
using scenetest::Record;
using testing::ElementsAre;
using testing::IsEmpty;

// Checks how Model places, builds, draws, names and releases itself, with the expected cube
// written out in three tables. ExpectCube compares a built cube with all three, and the drawing
// test makes its expected calls from the vertex and triangle tables. Update turns placement and
// scale into the matrix through the library's modelview stack, while Render sends only materials
// and triangles and no matrix call. The fixture releases its model after each test.
const float CUBE_VERTICES[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                   {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
// Each row holds three indexes into CUBE_VERTICES, two rows to a face. The corners run
// counter-clockwise seen from outside, so the normals point outwards and culling back faces keeps
// the outside visible. The order of the rows counts, as drawing is compared call by call.
const int CUBE_TRIANGLES[12][3] = {{0, 1, 2}, {2, 3, 0}, {4, 7, 6}, {6, 5, 4},
                                   {4, 5, 1}, {1, 0, 4}, {7, 3, 2}, {2, 6, 7},
                                   {4, 0, 3}, {3, 7, 4}, {2, 1, 5}, {5, 6, 2}};
// Row i is the normal of row i in CUBE_TRIANGLES. The length is 4 because it is the plain cross
// product, twice the area of a triangle with legs of 2.
const float CUBE_NORMALS[12][3] = {{0, 0, 4}, {0, 0, 4}, {0, 0, -4}, {0, 0, -4},
                                   {0, 4, 0}, {0, 4, 0}, {0, -4, 0}, {0, -4, 0},
                                   {4, 0, 0}, {4, 0, 0}, {-4, 0, 0}, {-4, 0, 0}};

class ModelTest : public testing::Test {
protected:
    void SetUp() override { UseSharedGlTestContext(); }
    void TearDown() override { model.Release(); }
    Model model;
};

// A failed ASSERT here leaves only this helper, and the calling test goes on.
void ExpectCube(const Model& model) {
    ASSERT_EQ(model.meshCount, 1u);
    ASSERT_EQ(model.materialCount, 1u);
    Material defaults;
    // Comparing bytes also covers fields added to Material later, but it would compare padding as
    // well if the type came to have some.
    EXPECT_EQ(std::memcmp(&model.materials[0], &defaults, sizeof defaults), 0);
    const Mesh& mesh = model.meshes[0];
    ASSERT_EQ(mesh.vertexCount, 8u);
    ASSERT_EQ(mesh.triangleCount, 12u);
    EXPECT_EQ(mesh.materialIndex, 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        ExpectVecEq(mesh.vertices[i], CUBE_VERTICES[i][0], CUBE_VERTICES[i][1],
                    CUBE_VERTICES[i][2]);
        // Building the cube fills the face normals only; those of the vertices stay zero.
        ExpectVecEq(mesh.normals[i], 0, 0, 0);
    }
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(testing::Message() << "triangle " << i);
        const Triangle& t = mesh.triangles[i];
        EXPECT_THAT((std::array{t.index0, t.index1, t.index2}),
                    ElementsAre(CUBE_TRIANGLES[i][0], CUBE_TRIANGLES[i][1], CUBE_TRIANGLES[i][2]));
        ExpectVecEq(t.normal, CUBE_NORMALS[i][0], CUBE_NORMALS[i][1], CUBE_NORMALS[i][2]);
    }
}

TEST_F(ModelTest, ConstructsEmptyAtIdentity) {
    EXPECT_THAT(Record([] { Model m; }), IsEmpty());
    ExpectVecEq(model.position, 0, 0, 0);
    EXPECT_EQ(model.roll, 0);
    EXPECT_EQ(model.pitch, 0);
    EXPECT_EQ(model.yaw, 0);
    ExpectVecEq(model.scale, 1, 1, 1);
    ExpectMatrixNear(model.matrix, scenetest::IDENTITY, 0.0f);
    EXPECT_EQ(model.meshes, nullptr);
    EXPECT_EQ(model.materials, nullptr);
    EXPECT_EQ(model.meshCount, 0u);
    EXPECT_EQ(model.materialCount, 0u);
    EXPECT_EQ(model.visible, 1);
    model.Update();
    ExpectMatrixNear(model.matrix, scenetest::IDENTITY, 0.0f);
}

// Each call multiplies on the right, so the last acts first on a point: scale, roll, pitch, yaw,
// then translation. The angles keep their sign, unlike the camera's.
TEST_F(ModelTest, UpdateTranslatesTurnsYawFirstThenScales) {
    model.SetPlacement(1, 2, 3, 10, 20, 30);
    model.scale.Set(4, 5, 6);
    // A hidden model still has its matrix brought up to date.
    model.visible = 0;
    EXPECT_THAT(
        Record([&] { model.Update(); }),
        ElementsAre("glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()", "glTranslatef(1, 2, 3)",
                    "glRotatef(30, 0, 1, 0)", "glRotatef(20, 1, 0, 0)", "glRotatef(10, 0, 0, 1)",
                    "glScalef(4, 5, 6)", "glGetFloatv(GL_MODELVIEW_MATRIX)"));
}

// In the last case +X is doubled and turned to (0, 0, -2), the first column. The translation stays
// (1, 2, 3), since the scale acts before it.
TEST_F(ModelTest, MatrixMatchesKnownPlacements) {
    struct Case {
        const char* name;
        float x, y, z, roll, pitch, yaw, scale;
        std::array<float, 16> want;
    };
    const Case cases[] = {
        {"translation", 1, 2, 3, 0, 0, 0, 1, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"yaw 90", 0, 0, 0, 0, 0, 90, 1, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"translation, yaw 90 and scale 2",
         1,
         2,
         3,
         0,
         0,
         90,
         2,
         {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 1, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        m.SetPlacement(c.x, c.y, c.z, c.roll, c.pitch, c.yaw);
        m.scale.Set(c.scale, c.scale, c.scale);
        m.Update();
        ExpectMatrixNear(m.matrix, c.want, 1e-6f);
    }
    Model scaled;
    scaled.scale.Set(2, 3, 4);
    scaled.Update();
    // No angle is involved, so the result must be exact; three different factors show that each
    // stays on its own axis.
    ExpectMatrixNear(scaled.matrix, {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}, 0.0f);
}

// Take +Y with all angles at 90: roll turns it to -X, pitch about X leaves it there, and yaw
// brings it to +Z. Another order would end elsewhere.
TEST_F(ModelTest, AnglesTurnRollThenPitchThenYaw) {
    struct Case {
        const char* name;
        float roll, pitch, yaw;
        float from[3], to[3];
    };
    const Case cases[] = {
        {"yaw 90: +X to -Z", 0, 0, 90, {1, 0, 0}, {0, 0, -1}},
        {"yaw and pitch 90: +Y to +X", 0, 90, 90, {0, 1, 0}, {1, 0, 0}},
        {"all 90: +X stays", 90, 90, 90, {1, 0, 0}, {1, 0, 0}},
        {"all 90: +Y to +Z", 90, 90, 90, {0, 1, 0}, {0, 0, 1}},
        {"all 90: +Z to -Y", 90, 90, 90, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        m.SetRotation(c.roll, c.pitch, c.yaw);
        m.Update();
        ExpectVecNear(scenetest::Transform(m.matrix, c.from[0], c.from[1], c.from[2]), c.to[0],
                      c.to[1], c.to[2], 1e-6f);
    }
}

TEST_F(ModelTest, CreateCubeBuildsTheCubeWithoutCallsAndRebuildsIt) {
    model.SetPlacement(1, 2, 3, 4, 5, 6);
    model.SetName("kept");
    EXPECT_THAT(Record([&] { model.CreateCube(); }), IsEmpty());
    ExpectCube(model);
    // This change must be gone after the second build, which shows that the material is made anew.
    model.materials[0].wireframe = 1;
    model.CreateCube();
    // The counts are still 1, so a second build replaces the first cube and does not add to it.
    ExpectCube(model);
    // Placement, scale and name are not part of what is rebuilt.
    ExpectVecEq(model.position, 1, 2, 3);
    EXPECT_EQ(model.yaw, 6);
    ExpectVecEq(model.scale, 1, 1, 1);
    EXPECT_STREQ(model.name, "kept");
}

// The material is applied once, ahead of the mesh. With 8 calls for it and 8 for each of 12
// triangles, the list comes to 104.
TEST_F(ModelTest, CubeRendersMaterialThenTwelveTrianglesInTableOrder) {
    model.CreateCube();
    std::vector<std::string> want = {
        "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, {0.2, 0.2, 0.2, 0.2})",
        "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, {0.2, 0.2, 0.2, 0.2})",
        "glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, {0.2, 0.2, 0.2, 0.2})",
        "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, {0, 0, 0, 0})",
        "glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, {0.1})",
        "glEnable(GL_CULL_FACE)",
        "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)",
        "glShadeModel(GL_FLAT)",
    };
    for (const auto& corners : CUBE_TRIANGLES) {
        want.push_back("glBegin(GL_TRIANGLES)");
        for (int k : corners) {
            const float* v = CUBE_VERTICES[k];
            want.push_back("glNormal3f(0, 0, 0)");
            // The cast to int gives "1" where std::to_string of a float would give "1.000000",
            // which would not match the recorded text.
            want.push_back("glVertex3f(" + std::to_string(static_cast<int>(v[0])) + ", " +
                           std::to_string(static_cast<int>(v[1])) + ", " +
                           std::to_string(static_cast<int>(v[2])) + ")");
        }
        want.push_back("glEnd()");
    }
    EXPECT_EQ(Record([&] { model.Render(); }), want);
}

TEST_F(ModelTest, HiddenModelDrawsNothingHiddenMeshStillAppliesItsMaterial) {
    model.CreateCube();
    // The material is applied before the mesh's own flag takes effect, so its eight calls remain
    // although no triangle follows.
    model.meshes[0].visible = 0;
    std::vector<std::string> calls = Record([&] { model.Render(); });
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls.front(), "glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, {0.2, 0.2, 0.2, 0.2})");
    model.visible = 0;
    EXPECT_THAT(Record([&] { model.Render(); }), IsEmpty());
}

// A mesh that names no material of its model is drawn in whatever material is in force.
TEST_F(ModelTest, MeshWithoutAMaterialOfItsModelIsDrawnUnapplied) {
    model.CreateCube();
    // The model has one material, so 0 is the only valid index; -1 and 1 are its nearest
    // neighbours.
    for (int index : {-1, 1, 1000}) {
        SCOPED_TRACE(index);
        model.meshes[0].materialIndex = index;
        std::vector<std::string> calls = Record([&] { model.Render(); });
        // Only the triangles are left, 12 of them with 8 calls each, and no material call comes
        // before them.
        ASSERT_EQ(calls.size(), 12u * 8u);
        EXPECT_EQ(calls.front(), "glBegin(GL_TRIANGLES)");
    }
}

TEST_F(ModelTest, ReleaseEmptiesTheModelAndMayRepeat) {
    model.CreateCube();
    model.SetPosition(1, 2, 3);
    model.Release();
    // The second call meets null arrays and zero counts and must change nothing.
    model.Release();
    EXPECT_EQ(model.meshes, nullptr);
    EXPECT_EQ(model.materials, nullptr);
    EXPECT_EQ(model.meshCount, 0u);
    EXPECT_EQ(model.materialCount, 0u);
    // Release gives up meshes and materials but keeps the placement.
    ExpectVecEq(model.position, 1, 2, 3);
    EXPECT_THAT(Record([&] { model.Render(); }), IsEmpty());
}

// The name holds at most 255 characters and a terminator. Longer text is cut without an error: the
// return value is 1 in every case.
TEST_F(ModelTest, SetNameKeepsWhatFitsTerminated) {
    struct Case {
        const char* name;
        std::string text;
        std::string stored;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"short", "cube", "cube"},
        {"255 characters fit whole", std::string(255, 'a'), std::string(255, 'a')},
        {"256 characters lose the last", std::string(255, 'b') + "c", std::string(255, 'b')},
        {"much longer", std::string(1000, 'd'), std::string(255, 'd')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model m;
        // Filling the array first means a terminator has to be written by SetName; zeros already
        // there could hide its absence.
        std::memset(m.name, 'x', sizeof m.name);
        EXPECT_EQ(m.SetName(c.text.c_str()), 1);
        EXPECT_EQ(std::string(m.name), c.stored);
    }
    // A null name is accepted and leaves an empty one.
    EXPECT_EQ(model.SetName(nullptr), 1);
    EXPECT_STREQ(model.name, "");
}

}  // namespace
