// Mesh: vertex, normal and triangle arrays drawn in immediate mode with one material.
// Owns its arrays through Alloc/Release; destruction frees nothing.
#pragma once

#include "math/vec3.h"
#include "scene/triangle.h"

class Mesh {
public:
    Vec3* vertices;
    Vec3* normals;  // per-vertex normals, never computed: they stay (0, 0, 0)
    unsigned int vertexCount;
    Triangle* triangles;
    unsigned int triangleCount;
    int materialIndex;  // -1: none
    int visible;

    Mesh();

    // Expects a mesh that holds no arrays. Returns 1.
    int Alloc(unsigned int nVertices, unsigned int nTriangles, int materialIndex);
    // vertexData: packed x, y, z floats; triangleData: see mesh.cpp. Returns 1.
    int SetData(const float* vertexData, unsigned int nVertices, const int* triangleData,
                unsigned int nTriangles, int materialIndex);
    void Release();
    void ComputeNormals();
    void Flip();
    void Render();
};
