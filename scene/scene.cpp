// Scene: owns its cameras, lights and models; updates every matrix and draws the axes and the
// models through the current camera. Load and Save are in io/scene_file.cpp.
#include "scene/scene.h"

#include <GL/gl.h>

#include "scene/color.h"
#include "scene/gl_calls.h"

namespace {

const unsigned int NO_CAMERA = 0xFFFFFFFFu;
const float AXIS_END = 10.0f;

// One axis line through the origin, in its own colour; the colour stays current afterwards.
void DrawAxis(float r, float g, float b, const float (&from)[3], const float (&to)[3]) {
    glColor4f(r, g, b, 1.0f);
    glBegin(GL_LINES);
    glVertex3f(from[0], from[1], from[2]);
    glVertex3f(to[0], to[1], to[2]);
    glEnd();
}

}  // namespace

Scene::Scene()
    : cameras(nullptr),
      cameraCount(0),
      currentCamera(NO_CAMERA),
      models(nullptr),
      modelCount(0),
      lights(nullptr),
      lightCount(0),
      enabled(1) {
    SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void Scene::Alloc(unsigned int nCameras, unsigned int nLights, unsigned int nModels) {
    cameraCount = nCameras;
    cameras = new Camera[nCameras];
    lights = new Light[nLights];
    lightCount = nLights;
    modelCount = nModels;
    models = new Model[nModels];
    currentCamera = 0;
}

void Scene::Release() {
    if (cameras != nullptr) {
        delete[] cameras;
        cameras = nullptr;
        cameraCount = 0;
        currentCamera = NO_CAMERA;
    }
    if (models != nullptr) {
        for (unsigned int i = 0; i < modelCount; ++i) {
            models[i].Release();
        }
        delete[] models;
        models = nullptr;
        modelCount = 0;
    }
    if (lights != nullptr) {
        delete[] lights;
        lights = nullptr;
        lightCount = 0;
    }
}

void Scene::SetClearColor(float r, float g, float b, float a) {
    SetColor(clearColor, r, g, b, a);
}

void Scene::Update() {
    vestrimo::detail::GlCalls glCalls;
    for (unsigned int i = 0; i < cameraCount; ++i) {
        cameras[i].Update();
    }
    for (unsigned int i = 0; i < lightCount; ++i) {
        lights[i].Update();
    }
    for (unsigned int i = 0; i < modelCount; ++i) {
        models[i].Update();
    }
}

void Scene::Render() {
    vestrimo::detail::GlCalls glCalls;
    // Without a camera there is no view to draw through: no call at all, so no frame is left
    // half drawn and nothing is read past the camera array.
    if (enabled == 0 || currentCamera >= cameraCount) {
        return;
    }
    const float* view = cameras[currentCamera].view.m;
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glLoadMatrixf(view);
    DrawAxis(1.0f, 0.0f, 0.0f, {-AXIS_END, 0.0f, 0.0f}, {AXIS_END, 0.0f, 0.0f});
    DrawAxis(0.0f, 1.0f, 0.0f, {0.0f, -AXIS_END, 0.0f}, {0.0f, AXIS_END, 0.0f});
    DrawAxis(0.0f, 0.0f, 1.0f, {0.0f, 0.0f, -AXIS_END}, {0.0f, 0.0f, AXIS_END});
    for (unsigned int i = 0; i < modelCount; ++i) {
        glLoadMatrixf(view);
        glMultMatrixf(models[i].matrix.m);
        models[i].Render();
    }
}

void Scene::ComputeNormals() {
    for (unsigned int i = 0; i < modelCount; ++i) {
        models[i].ComputeNormals();
    }
}
