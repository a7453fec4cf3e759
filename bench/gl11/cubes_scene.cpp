// The N-cube scene of the cube benchmark, compiled into each engine's module.
// Cubes stand in a 10 x 10 x 10 grid, filled from one corner, each turned by its own angle,
// in front of a camera that sees the whole grid; the state is what the dialog's set-up leaves.
#include "bench/gl11/cubes_scene.h"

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

}  // namespace

extern "C" {

bool CubesSetUp(int cubes, int width, int height) {
    if (!bench_gl11::FrameSetUp()) {
        return false;
    }
    // The state the dialog's set-up leaves, made by the engine's own calls.
    g_cubes.InitState();
    g_cubes.Resize(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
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
    // The engine's Clear, not glClear: the core build draws only inside the engine's calls.
    g_cubes.Clear();
    g_cubes.Update();
    g_cubes.Render();
    bench_gl11::FrameEnd();
}

void CubesTearDown() {
    g_cubes.Release();
    bench_gl11::FrameTearDown();
}
}
