/// @file
/// @brief Model, a placed and scaled object made of meshes drawn with the model's materials.
#pragma once

#include "math/matrix4.h"
#include "math/vec3.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/placement.h"
#include "vestrimo_api.h"

/// @brief Meshes and materials under one placement and scale; owns its arrays, which only
/// Release() frees.
class VESTRIMO_API Model : public Placement {
public:
    /// @brief Scale along X, Y and Z; (1, 1, 1) after construction.
    Vec3 scale;
    /// @brief The model matrix of the last Update(); the identity before the first.
    Matrix4 matrix;
    /// @brief The meshes, #meshCount of them, owned.
    Mesh* meshes;
    /// @brief Number of meshes.
    unsigned int meshCount;
    /// @brief The materials, #materialCount of them, owned.
    Material* materials;
    /// @brief Number of materials.
    unsigned int materialCount;
    /// @brief Non-zero when Render() draws the model.
    int visible;
    /// @brief The model's name, always terminated.
    char name[256];

    /// @brief An empty, visible model at the origin with scale 1.
    Model();

    /// @brief Releases every mesh and frees the mesh and material arrays; a second call does
    /// nothing more.
    void Release();
    /// @brief Computes the face normals of every mesh (Mesh::ComputeNormals()).
    void ComputeNormals();
    /// @brief Captures #matrix = T(x, y, z) Ry(yaw) Rx(pitch) Rz(roll) S through the
    /// model-view stack, which it leaves current.
    void Update();
    /// @brief Draws each mesh with its material in the model-view matrix the caller has made
    /// current; a mesh without a material of this model keeps the one in force.
    void Render();
    /// @brief Replaces the meshes and materials by a cube of edge 2 centred on the origin,
    /// one mesh of 12 triangles with one default material.
    void CreateCube();
    /// @brief Copies @p text into #name, keeping its first 255 characters; null empties it.
    /// @return 1.
    int SetName(const char* text);
};
