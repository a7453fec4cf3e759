// The demonstration content: one scene, one camera, one light and a spinning cube.
// Set-up once, then per frame: place camera and cube, update and render; then advance.
#include "app/demo_scene.h"

#include "engine/render_engine.h"
#include "scene/scene.h"

namespace {

// A float counts whole degrees exactly only up to 2^24. Well below that, the angle steps back
// by a whole number of turns, so the yaw keeps its value modulo 360 and the cube never stops.
const float ANGLE_WRAP = 360.0f * 40000.0f;

}  // namespace

float g_angle = 0.0f;

void DemoSetUp() {
    g_engine.AllocScenes(1);
    Scene& scene = g_engine.scenes[0];
    scene.Alloc(1, 1, 1);
    scene.clearColor[0] = 0.0f;
    scene.clearColor[1] = 0.0f;
    scene.clearColor[2] = 0.6f;
    scene.clearColor[3] = 1.0f;
    scene.models[0].CreateCube();
}

void DemoFrame() {
    // Before set-up there is no scene to place.
    if (g_engine.sceneCount == 0 || g_engine.currentScene >= g_engine.sceneCount) {
        return;
    }
    g_engine.scenes[0].cameras[0].SetPlacement(1.0f, 1.0f, 8.0f, 0.0f, 0.0f, 180.0f);
    g_engine.scenes[g_engine.currentScene].models[0].SetPlacement(0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                                                  g_angle);
    g_engine.Update();
    g_engine.Render();
}

void DemoAdvance() {
    g_angle = g_angle + 1.0f;
    if (g_angle >= ANGLE_WRAP) {
        g_angle -= ANGLE_WRAP;
    }
}
