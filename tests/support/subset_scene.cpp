// The subset scene: a bumpy back-facing backdrop drawn two-sided, a smooth and a faceted
// sphere, and two cubes in outline (one culled, one not), under a positional light 0 and seven
// directional lights, seen through a slightly turned camera. Everything goes through the
// engine's Scene, Model, Mesh, Material, Light and Camera, except what the engine never does
// itself: switching lighting on and handing light 0 a position with w = 1.
#include "tests/support/subset_scene.h"

#include <GL/gl.h>

#include <cmath>

#include "engine/render_engine.h"
#include "scene/scene.h"

namespace {

const float PI = 3.14159265f;

void SetColor(float* color, float r, float g, float b, float a) {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

// Winds every triangle counter-clockwise seen from outside a shape centred on the origin.
void WindOutwards(Mesh& mesh) {
    for (unsigned int t = 0; t < mesh.triangleCount; ++t) {
        Triangle& triangle = mesh.triangles[t];
        triangle.ComputeNormal();
        const Vec3& a = mesh.vertices[triangle.index0];
        const Vec3& b = mesh.vertices[triangle.index1];
        const Vec3& c = mesh.vertices[triangle.index2];
        const Vec3& n = triangle.normal;
        if (n.x * (a.x + b.x + c.x) + n.y * (a.y + b.y + c.y) + n.z * (a.z + b.z + c.z) < 0.0f) {
            triangle.Flip();
        }
    }
}

// A unit sphere of slices x stacks quads, its normals the vertex positions. The quads at the
// poles give one triangle each.
void BuildSphere(Mesh& mesh, int slices, int stacks) {
    mesh.Alloc(static_cast<unsigned int>(slices * (stacks + 1)),
               static_cast<unsigned int>(2 * slices * (stacks - 1)), 0);
    for (int i = 0; i <= stacks; ++i) {
        const float theta = PI * static_cast<float>(i) / static_cast<float>(stacks);
        for (int j = 0; j < slices; ++j) {
            const float phi = 2.0f * PI * static_cast<float>(j) / static_cast<float>(slices);
            Vec3& v = mesh.vertices[i * slices + j];
            v.Set(std::sin(theta) * std::cos(phi), std::cos(theta),
                  std::sin(theta) * std::sin(phi));
            mesh.normals[i * slices + j] = v;
        }
    }
    int t = 0;
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const int a = i * slices + j;
            const int b = (i + 1) * slices + j;
            const int c = (i + 1) * slices + (j + 1) % slices;
            const int d = i * slices + (j + 1) % slices;
            if (i != stacks - 1) {
                mesh.triangles[t++].SetIndices(a, b, c);
            }
            if (i != 0) {
                mesh.triangles[t++].SetIndices(a, c, d);
            }
        }
    }
    WindOutwards(mesh);
}

// A columns x rows grid over 12 x 10 units in the plane z = -2, wound clockwise seen from +Z,
// so that the camera sees its back. Its normals lean with a ripple and face the camera
// unnormalised, for GL_NORMALIZE to fix.
void BuildBackdrop(Mesh& mesh, int columns, int rows) {
    mesh.Alloc(static_cast<unsigned int>((columns + 1) * (rows + 1)),
               static_cast<unsigned int>(2 * columns * rows), 0);
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float x = -6.0f + 12.0f * static_cast<float>(c) / static_cast<float>(columns);
            const float y = -5.0f + 10.0f * static_cast<float>(r) / static_cast<float>(rows);
            mesh.vertices[r * (columns + 1) + c].Set(x, y, -2.0f);
            mesh.normals[r * (columns + 1) + c].Set(0.6f * std::sin(1.3f * x),
                                                    0.6f * std::cos(1.1f * y), 2.0f);
        }
    }
    int t = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int p00 = r * (columns + 1) + c;
            const int p10 = p00 + 1;
            const int p01 = p00 + columns + 1;
            const int p11 = p01 + 1;
            mesh.triangles[t++].SetIndices(p00, p11, p10);
            mesh.triangles[t++].SetIndices(p00, p01, p11);
        }
    }
}

// The engine's cube, with corner normals pointing outwards, unnormalised.
void BuildCube(Model& model) {
    model.CreateCube();
    Mesh& mesh = model.meshes[0];
    for (unsigned int i = 0; i < mesh.vertexCount; ++i) {
        mesh.normals[i] = mesh.vertices[i];
    }
}

void SetMaterial(Material& material, const float ambient[4], const float diffuse[4],
                 const float specular[4], const float emission[4], float shininess) {
    for (int i = 0; i < 4; ++i) {
        material.ambient[i] = ambient[i];
        material.diffuse[i] = diffuse[i];
        material.specular[i] = specular[i];
        material.emission[i] = emission[i];
    }
    material.shininess = shininess;
}

void BuildScene(Scene& scene) {
    scene.Alloc(1, 8, 5);
    scene.SetClearColor(0.1f, 0.15f, 0.2f, 1.0f);
    scene.cameras[0].SetPlacement(0.3f, 0.3f, -8.0f, 0.0f, -9.0f, -4.0f);

    // Light 0 also gets a position with w = 1 after every update (DrawSubsetScene). The
    // others are directional, from their positions; their default colours are black. Light 3
    // stays off.
    for (int i = 0; i < 8; ++i) {
        Light& light = scene.lights[i];
        light.index = i;
        light.position[0] = static_cast<float>(i % 3) - 1.0f;
        light.position[1] = 1.0f + 0.5f * static_cast<float>(i);
        light.position[2] = 2.0f - static_cast<float>(i % 4);
        light.direction[0] = 0.3f * static_cast<float>(i);
        light.SetEnabled(i == 3 ? 0 : 1);
    }

    Model& backdrop = scene.models[0];
    backdrop.materials = new Material[1];
    backdrop.materialCount = 1;
    backdrop.meshes = new Mesh[1];
    backdrop.meshCount = 1;
    BuildBackdrop(backdrop.meshes[0], 12, 10);
    {
        const float ambient[4] = {0.3f, 0.35f, 0.4f, 1.0f};
        const float diffuse[4] = {0.5f, 0.55f, 0.6f, 1.0f};
        const float specular[4] = {0.6f, 0.6f, 0.5f, 1.0f};
        const float emission[4] = {0.02f, 0.02f, 0.06f, 1.0f};
        SetMaterial(backdrop.materials[0], ambient, diffuse, specular, emission, 12.0f);
        backdrop.materials[0].smooth = 1;
        backdrop.materials[0].twoSided = 1;
    }

    Model& sphere = scene.models[1];
    sphere.materials = new Material[1];
    sphere.materialCount = 1;
    sphere.meshes = new Mesh[1];
    sphere.meshCount = 1;
    BuildSphere(sphere.meshes[0], 24, 14);
    sphere.SetPlacement(-1.3f, 0.2f, 0.0f, 0.0f, 0.0f, 20.0f);
    sphere.scale.Set(1.8f, 1.4f, 1.4f);
    {
        const float ambient[4] = {0.4f, 0.1f, 0.1f, 1.0f};
        const float diffuse[4] = {0.8f, 0.3f, 0.2f, 0.9f};
        const float specular[4] = {0.9f, 0.9f, 0.9f, 1.0f};
        const float emission[4] = {0.05f, 0.0f, 0.1f, 1.0f};
        SetMaterial(sphere.materials[0], ambient, diffuse, specular, emission, 40.0f);
        sphere.materials[0].smooth = 1;
    }

    Model& facets = scene.models[2];
    facets.materials = new Material[1];
    facets.materialCount = 1;
    facets.meshes = new Mesh[1];
    facets.meshCount = 1;
    BuildSphere(facets.meshes[0], 8, 6);
    facets.SetPlacement(1.7f, 0.8f, 0.3f, 10.0f, 15.0f, 25.0f);
    facets.scale.Set(1.1f, 1.1f, 1.1f);
    {
        const float ambient[4] = {0.1f, 0.2f, 0.4f, 1.0f};
        const float diffuse[4] = {0.2f, 0.6f, 0.9f, 1.0f};
        const float specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
        const float emission[4] = {0.0f, 0.05f, 0.0f, 1.0f};
        SetMaterial(facets.materials[0], ambient, diffuse, specular, emission, 5.0f);
    }

    // Outlines: culled ones (only the edges of faces turned to the camera) and two-sided ones
    // with every edge; the default material's shininess of 0.1 on the first.
    Model& culledOutline = scene.models[3];
    BuildCube(culledOutline);
    culledOutline.SetPlacement(1.7f, -1.5f, 0.6f, 0.0f, 25.0f, 30.0f);
    culledOutline.scale.Set(0.8f, 0.8f, 0.8f);
    culledOutline.materials[0].wireframe = 1;
    culledOutline.materials[0].smooth = 1;
    SetColor(culledOutline.materials[0].diffuse, 1.0f, 0.9f, 0.2f, 1.0f);
    SetColor(culledOutline.materials[0].specular, 0.3f, 0.3f, 0.3f, 1.0f);

    Model& fullOutline = scene.models[4];
    BuildCube(fullOutline);
    fullOutline.SetPlacement(-1.6f, -1.7f, 0.8f, 20.0f, 0.0f, -35.0f);
    fullOutline.scale.Set(1.0f, 0.6f, 0.8f);
    fullOutline.materials[0].wireframe = 1;
    fullOutline.materials[0].twoSided = 1;
    SetColor(fullOutline.materials[0].diffuse, 0.3f, 1.0f, 0.4f, 1.0f);
    SetColor(fullOutline.materials[0].emission, 0.2f, 0.0f, 0.2f, 1.0f);
    fullOutline.materials[0].shininess = 60.0f;
}

}  // namespace

void DrawSubsetScene(int width, int height) {
    RenderEngine engine;
    engine.InitState();
    engine.Resize(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    engine.AllocScenes(1);
    Scene& scene = engine.scenes[0];
    BuildScene(scene);
    glEnable(GL_LIGHTING);

    // The first frame is cleared black and hands the scene's background over to the second.
    for (int frame = 0; frame < 2; ++frame) {
        engine.Clear();
        engine.Update();
        // A positional light 0 above the camera, given in scene coordinates.
        const float lightPosition[4] = {-0.5f, 2.5f, 3.0f, 1.0f};
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(scene.cameras[0].view.m);
        glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
        engine.Render();
        glFlush();
    }
    glDisable(GL_LIGHTING);
    engine.Release();
}
