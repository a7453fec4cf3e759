// The web benchmark's page of N cubes: the engine over the OpenGL 1.1 layer over WebGL 2, the
// scene of the native cube benchmark (bench/gl11/cubes_scene.cpp), drawn once per animation
// frame. Each frame's work (the engine's calls, the swap's flush and glFinish, then a read of
// one pixel, as WebGL's finish does not wait for the browser's GPU process in Chromium) is
// timed in the page; after the frames asked for, the median goes to window.cubesFrameMs.
// Arguments: CUBES FRAMES.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/gl11/cubes_scene.h"

namespace {

// The host control of the demonstration's dialog at 96 DPI.
constexpr int kWidth = 750;
constexpr int kHeight = 559;
// Frames not counted while the browser and the page settle.
constexpr int kWarmUp = 10;

std::vector<double> g_times;
int g_frames = 0;

}  // namespace

// clang-format off
EM_JS(void, cubes_page_report, (double ms), {
    window.cubesFrameMs = ms;
});

// Returns once the GPU process has drawn everything before it.
EM_JS(void, cubes_page_wait_for_gpu, (), {
    GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4));
});
// clang-format on

namespace {

EM_BOOL Tick(double, void*) {
    const double start = emscripten_get_now();
    CubesFrame();
    cubes_page_wait_for_gpu();
    g_times.push_back(emscripten_get_now() - start);
    if (static_cast<int>(g_times.size()) < kWarmUp + g_frames) {
        return EM_TRUE;
    }
    std::vector<double> counted(g_times.begin() + kWarmUp, g_times.end());
    std::sort(counted.begin(), counted.end());
    cubes_page_report(counted[counted.size() / 2]);
    return EM_FALSE;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int cubes = argc == 3 ? std::atoi(argv[1]) : 0;
    g_frames = argc == 3 ? std::atoi(argv[2]) : 0;
    if (cubes < 1 || g_frames < 1) {
        std::fprintf(stderr, "usage: cubes CUBES FRAMES\n");
        return 2;
    }
    emscripten_set_canvas_element_size("#canvas", kWidth, kHeight);
    // The attributes the web backend asks for.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.enableExtensionsByDefault = EM_FALSE;
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (webgl <= 0 || emscripten_webgl_make_context_current(webgl) != EMSCRIPTEN_RESULT_SUCCESS ||
        !CubesSetUp(cubes, kWidth, kHeight)) {
        std::fprintf(stderr, "cubes: no WebGL 2 context or no layer\n");
        return 1;
    }
    emscripten_request_animation_frame_loop(Tick, nullptr);
    return 0;
}
