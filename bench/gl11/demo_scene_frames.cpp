// The demonstration's scene in a module of the cube benchmark: the dialog's set-up and frames
// through the engine's g_engine, less the window; the end of a frame is the module's.
#include "app/demo_scene.h"
#include "bench/gl11/cubes_scene.h"
#include "bench/gl11/frame_end.h"
#include "engine/render_engine.h"

extern "C" {

bool DemoSceneSetUp(int width, int height) {
    if (!bench_gl11::FrameSetUp()) {
        return false;
    }
    g_engine.InitState();
    g_engine.Resize(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
    DemoSetUp();
    g_angle = 0.0f;
    return true;
}

void DemoSceneFrame() {
    g_engine.Clear();
    DemoFrame();
    bench_gl11::FrameEnd();
    DemoAdvance();
}

void DemoSceneTearDown() {
    g_engine.Release();
    bench_gl11::FrameTearDown();
}
}
