// Mesh: owns its vertex, normal and triangle arrays through Alloc/Release and draws its
// triangles one glBegin/glEnd pair each. Destruction frees nothing.
#include "scene/mesh.h"

#include <cstddef>

#include "scene/gl_calls.h"

Mesh::Mesh()
    : vertices(nullptr),
      normals(nullptr),
      vertexCount(0),
      triangles(nullptr),
      triangleCount(0),
      materialIndex(-1),
      visible(1) {}

int Mesh::Alloc(unsigned int nVertices, unsigned int nTriangles, int material) {
    vertices = new Vec3[nVertices];
    normals = new Vec3[nVertices];
    vertexCount = nVertices;
    triangles = new Triangle[nTriangles];
    triangleCount = nTriangles;
    for (unsigned int i = 0; i < triangleCount; ++i) {
        triangles[i].vertices = vertices;
        triangles[i].normals = normals;
    }
    materialIndex = material;
    return 1;
}

// triangleData holds three corner indices per triangle, packed: nTriangles * 3 ints, nothing
// more is read. A triangle naming a corner outside 0 .. nVertices - 1 could not be drawn
// without reading past the vertex array: it is stored as corners 0, 0, 0 and hidden. Without
// vertices no triangle can be kept, so the mesh then gets none.
int Mesh::SetData(const float* vertexData, unsigned int nVertices, const int* triangleData,
                  unsigned int nTriangles, int material) {
    if (nVertices == 0) {
        nTriangles = 0;
    }
    Alloc(nVertices, nTriangles, material);
    if (vertexData != nullptr) {
        for (unsigned int i = 0; i < nVertices; ++i) {
            const float* xyz = vertexData + 3 * static_cast<std::size_t>(i);
            vertices[i].Set(xyz[0], xyz[1], xyz[2]);
        }
    }
    for (unsigned int i = 0; i < nTriangles; ++i) {
        Triangle& t = triangles[i];
        t.SetIndices(0, 0, 0);
        t.visible = 0;
        if (triangleData == nullptr) {
            continue;
        }
        const int* corners = triangleData + 3 * static_cast<std::size_t>(i);
        bool inRange = true;
        for (int k = 0; k < 3; ++k) {
            inRange =
                inRange && corners[k] >= 0 && static_cast<unsigned int>(corners[k]) < nVertices;
        }
        if (inRange) {
            t.SetIndices(corners[0], corners[1], corners[2]);
            t.visible = 1;
        }
    }
    ComputeNormals();
    return 1;
}

void Mesh::Release() {
    delete[] vertices;
    vertices = nullptr;
    delete[] normals;
    normals = nullptr;
    vertexCount = 0;
    delete[] triangles;
    triangles = nullptr;
    triangleCount = 0;
    materialIndex = -1;
}

void Mesh::ComputeNormals() {
    for (unsigned int i = 0; i < triangleCount; ++i) {
        triangles[i].ComputeNormal();
    }
}

void Mesh::Flip() {
    for (unsigned int i = 0; i < triangleCount; ++i) {
        triangles[i].Flip();
    }
}

void Mesh::Render() {
    vestrimo::detail::GlCalls glCalls;
    if (visible == 0) {
        return;
    }
    for (unsigned int i = 0; i < triangleCount; ++i) {
        triangles[i].Render();
    }
}
