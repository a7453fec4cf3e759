// Model: owns its meshes and materials through Release/CreateCube, captures its model matrix
// on the model-view stack and draws each mesh with its material. Destruction frees nothing.
#include "scene/model.h"

#include <GL/gl.h>

#include <cstring>

#include "scene/gl_calls.h"

namespace {

const float CUBE_VERTICES[8][3] = {
    {1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
    {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1},
};

// Counter-clockwise seen from outside, two triangles a face: +Z, -Z, +Y, -Y, +X, -X.
const int CUBE_TRIANGLES[12][3] = {
    {0, 1, 2}, {2, 3, 0}, {4, 7, 6}, {6, 5, 4}, {4, 5, 1}, {1, 0, 4},
    {7, 3, 2}, {2, 6, 7}, {4, 0, 3}, {3, 7, 4}, {2, 1, 5}, {5, 6, 2},
};

}  // namespace

Model::Model() : meshes(nullptr), meshCount(0), materials(nullptr), materialCount(0), visible(1) {
    scale.Set(1.0f, 1.0f, 1.0f);
    matrix.Identity();
    name[0] = '\0';
}

void Model::Release() {
    for (unsigned int i = 0; i < meshCount; ++i) {
        meshes[i].Release();
    }
    delete[] meshes;
    meshes = nullptr;
    meshCount = 0;
    delete[] materials;
    materials = nullptr;
    materialCount = 0;
}

void Model::ComputeNormals() {
    for (unsigned int i = 0; i < meshCount; ++i) {
        meshes[i].ComputeNormals();
    }
}

void Model::Update() {
    vestrimo::detail::GlCalls glCalls;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(position.x, position.y, position.z);
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    glRotatef(pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(roll, 0.0f, 0.0f, 1.0f);
    glScalef(scale.x, scale.y, scale.z);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.m);
}

void Model::Render() {
    vestrimo::detail::GlCalls glCalls;
    if (visible == 0) {
        return;
    }
    for (unsigned int i = 0; i < meshCount; ++i) {
        Mesh& mesh = meshes[i];
        // A mesh without a material of this model is drawn with whatever material is in force.
        if (mesh.materialIndex >= 0 &&
            static_cast<unsigned int>(mesh.materialIndex) < materialCount) {
            materials[mesh.materialIndex].Apply();
        }
        mesh.Render();
    }
}

void Model::CreateCube() {
    Release();
    materials = new Material[1];
    materialCount = 1;
    materials[0].Reset();
    meshes = new Mesh[1];
    meshCount = 1;
    Mesh& mesh = meshes[0];
    mesh.Alloc(8, 12, 0);
    for (unsigned int i = 0; i < 8; ++i) {
        mesh.vertices[i].Set(CUBE_VERTICES[i][0], CUBE_VERTICES[i][1], CUBE_VERTICES[i][2]);
    }
    for (unsigned int i = 0; i < 12; ++i) {
        mesh.triangles[i].SetIndices(CUBE_TRIANGLES[i][0], CUBE_TRIANGLES[i][1],
                                     CUBE_TRIANGLES[i][2]);
    }
    ComputeNormals();
}

// A longer text keeps its first 255 characters, so name always ends in its terminator.
int Model::SetName(const char* text) {
    if (text == nullptr) {
        name[0] = '\0';
        return 1;
    }
    const size_t length = strnlen(text, sizeof(name) - 1);
    std::memcpy(name, text, length);
    name[length] = '\0';
    return 1;
}
