/// @file
/// @brief Triangle, three corner indices into its mesh's arrays and the face normal they
/// span.
#pragma once

#include "math/vec3.h"
#include "vestrimo_api.h"

/// @brief One triangle of a Mesh; the mesh sets its two array pointers, which it does not own.
class VESTRIMO_API Triangle {
public:
    /// @brief First corner, an index into #vertices and #normals; -1 after construction.
    int index0;
    /// @brief Second corner.
    int index1;
    /// @brief Third corner.
    int index2;
    /// @brief Non-zero when Render() draws the triangle.
    int visible;
    /// @brief The face normal of the last ComputeNormal(): not normalised, its length twice
    /// the area, pointing to the side from which the corners run counter-clockwise.
    Vec3 normal;
    /// @brief The mesh's vertex array, not owned.
    Vec3* vertices;
    /// @brief The mesh's per-vertex normal array, not owned.
    Vec3* normals;

    /// @brief No corners, visible, no arrays.
    Triangle();

    /// @brief Sets the three corner indices.
    void SetIndices(int a, int b, int c);
    /// @brief Computes #normal from the corners' vertices.
    void ComputeNormal();
    /// @brief Reverses the winding; #normal keeps its direction until the next
    /// ComputeNormal().
    void Flip();
    /// @brief Draws the triangle with each corner's per-vertex normal, if #visible.
    void Render();
};
