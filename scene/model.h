// Model: a placed, scaled object made of meshes drawn with the model's materials.
// Update captures M = T Ry Rx Rz S from the model-view stack; Render draws in whatever
// model-view matrix the caller has made current.
#pragma once

#include "math/matrix4.h"
#include "math/vec3.h"
#include "scene/material.h"
#include "scene/mesh.h"
#include "scene/placement.h"

class Model : public Placement {
public:
    Vec3 scale;
    Matrix4 matrix;
    Mesh* meshes;
    unsigned int meshCount;
    Material* materials;
    unsigned int materialCount;
    int visible;
    char name[256];

    Model();

    void Release();
    void ComputeNormals();
    void Update();
    void Render();
    // Replaces the meshes and materials by a cube of edge 2 centred on the origin.
    void CreateCube();
    int SetName(const char* text);
};
