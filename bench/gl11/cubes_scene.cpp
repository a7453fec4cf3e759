// The N-cube scene of the cube benchmark, compiled against whichever GL/gl.h its module uses.
// Cubes stand in a 10 x 10 x 10 grid, filled from one corner, each turned by its own angle,
// in front of a camera that sees the whole grid; the state is what the dialog's set-up leaves.
#include "bench/gl11/cubes_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "bench/gl11/frame_end.h"
#include "engine/render_engine.h"
#include "scene/scene.h"

namespace {

constexpr int kGrid = 10;
constexpr float kSpacing = 3.0f;
constexpr float kCubeScale = 0.5f;
constexpr float kEyeZ = 45.0f;

RenderEngine g_cubes;

float GridCoordinate(int i) {
    return (static_cast<float>(i) - (kGrid - 1) / 2.0f) * kSpacing;
}

void DefaultState(int width, int height) {
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    glDisable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / height, 0.1f, 100.1f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace

extern "C" {

bool CubesSetUp(int cubes, int width, int height) {
    if (!bench_gl11::FrameSetUp()) {
        return false;
    }
    DefaultState(width, height);
    g_cubes.AllocScenes(1);
    Scene& scene = g_cubes.scenes[0];
    scene.Alloc(1, 1, static_cast<unsigned int>(cubes));
    scene.SetClearColor(0.0f, 0.0f, 0.6f, 1.0f);
    scene.cameras[0].SetPlacement(0.0f, 0.0f, kEyeZ, 0.0f, 0.0f, 180.0f);
    for (int i = 0; i < cubes; ++i) {
        Model& model = scene.models[i];
        model.CreateCube();
        model.SetPlacement(GridCoordinate(i % kGrid), GridCoordinate(i / kGrid % kGrid),
                           GridCoordinate(i / (kGrid * kGrid)), 0.0f, 0.0f, static_cast<float>(i));
        model.scale.Set(kCubeScale, kCubeScale, kCubeScale);
    }
    return true;
}

void CubesFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    g_cubes.Update();
    g_cubes.Render();
    bench_gl11::FrameEnd();
}

void CubesTearDown() {
    g_cubes.Release();
    bench_gl11::FrameTearDown();
}
}
