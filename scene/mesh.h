/// @file
/// @brief Mesh, vertex, normal and triangle arrays drawn in immediate mode with one material.
#pragma once

#include "math/vec3.h"
#include "scene/triangle.h"
#include "vestrimo_api.h"

/// @brief Vertices, per-vertex normals and triangles; owns its arrays through Alloc() and
/// Release(), and its destructor frees nothing.
class VESTRIMO_API Mesh {
public:
    /// @brief The vertices, #vertexCount of them.
    Vec3* vertices;
    /// @brief Per-vertex normals, #vertexCount of them: (0, 0, 0) unless the program fills
    /// them, as nothing of the engine computes them.
    Vec3* normals;
    /// @brief Number of vertices and of normals.
    unsigned int vertexCount;
    /// @brief The triangles, #triangleCount of them.
    Triangle* triangles;
    /// @brief Number of triangles.
    unsigned int triangleCount;
    /// @brief Index of the owning model's material to draw with; -1: none.
    int materialIndex;
    /// @brief Non-zero when Render() draws the mesh.
    int visible;

    /// @brief An empty, visible mesh without material.
    Mesh();

    /// @brief Allocates the arrays, vertices and normals (0, 0, 0), and points every
    /// triangle at them. The mesh must hold no arrays: it frees none.
    /// @param nVertices number of vertices and normals.
    /// @param nTriangles number of triangles.
    /// @param materialIndex index of the model's material, or -1.
    /// @return 1.
    int Alloc(unsigned int nVertices, unsigned int nTriangles, int materialIndex);
    /// @brief Allocates the arrays as Alloc() and fills them, then computes the face normals.
    /// @param vertexData @p nVertices packed x, y, z triples, or null to keep (0, 0, 0).
    /// @param nVertices number of vertices.
    /// @param triangleData @p nTriangles packed triples of corner indices, or null. A
    /// triangle with a corner outside 0 to @p nVertices - 1 is kept hidden, as corners 0, 0, 0.
    /// @param nTriangles number of triangles; none are kept without vertices.
    /// @param materialIndex index of the model's material, or -1.
    /// @return 1.
    int SetData(const float* vertexData, unsigned int nVertices, const int* triangleData,
                unsigned int nTriangles, int materialIndex);
    /// @brief Frees the arrays and empties the mesh; a second call does nothing more.
    void Release();
    /// @brief Computes every triangle's face normal (Triangle::ComputeNormal()).
    void ComputeNormals();
    /// @brief Reverses every triangle's winding.
    void Flip();
    /// @brief Draws the visible triangles, if the mesh is #visible.
    void Render();
};
