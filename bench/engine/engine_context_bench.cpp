// The cost of an empty frame: RenderEngine's Clear and Present on the headless backend beside
// a minimal EGL program doing the same work on a pbuffer of the same size and format (clear
// colour and depth, flush, read the picture back). Ends with the ratio engine / EGL.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/ratio_report.h"
#include "engine/render_engine.h"
#include "platform/backend.h"
#include "platform/headless/headless_control.h"

namespace {

// The host control of the demonstration's dialog at 96 DPI.
constexpr int kWidth = 750;
constexpr int kHeight = 559;

void EngineEmptyFrame(benchmark::State& state) {
    headless::Reset();
    HWND window = headless::CreateSurfaceWindow(kWidth, kHeight);
    RenderEngine engine;
    if (engine.Create(window, kWidth, kHeight, 16, 32) == 0) {
        state.SkipWithError("RenderEngine::Create failed");
        return;
    }
    engine.InitState();
    for (auto _ : state) {
        engine.Clear();
        engine.Present();
    }
    headless::Reset();
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "engine_context_bench: %s failed (EGL error 0x%04X)\n", what,
                 eglGetError());
    std::exit(1);
}

// The same frame without the engine or the backend: the format the engine ends up with
// (8-bit RGBA, 24 depth, 8 stencil) and a plain read-back.
void EglEmptyFrame(benchmark::State& state) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr) ||
        !eglBindAPI(EGL_OPENGL_API)) {
        Fail("eglInitialize");
    }
    // Exactly that format: asked by minimum sizes, EGL would rank 10-bit colour first.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig configs[256];
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, configs, 256, &count);
    EGLConfig config = nullptr;
    for (EGLint i = 0; i < count && config == nullptr; ++i) {
        auto get = [&](EGLint attribute) {
            EGLint v = 0;
            eglGetConfigAttrib(display, configs[i], attribute, &v);
            return v;
        };
        if (get(EGL_RED_SIZE) == 8 && get(EGL_GREEN_SIZE) == 8 && get(EGL_BLUE_SIZE) == 8 &&
            get(EGL_ALPHA_SIZE) == 8 && get(EGL_DEPTH_SIZE) == 24 && get(EGL_STENCIL_SIZE) == 8 &&
            get(EGL_SAMPLES) == 0) {
            config = configs[i];
        }
    }
    if (config == nullptr) {
        Fail("finding the RGBA8, depth 24, stencil 8 config");
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, surface, surface, context)) {
        Fail("context set-up");
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    std::vector<unsigned char> picture(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        benchmark::DoNotOptimize(picture.data());
    }
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
}

}  // namespace

// Real time: llvmpipe clears and reads back on threads of its own. Short repetitions of the
// two, interleaved, so that load from elsewhere on the machine falls on both alike.
BENCHMARK(EglEmptyFrame)->UseRealTime()->MinTime(0.2)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(EngineEmptyFrame)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (!bench::Initialize(&argc, &argv)) {
        return 1;
    }
    bench::RunAndReport({{"empty frame " + std::to_string(kWidth) + "x" + std::to_string(kHeight),
                          "EngineEmptyFrame", "EglEmptyFrame"}},
                        bench::Statistic::MedianRealTime);
    return 0;
}
