// The dialog's set-up and frame steps on a bare headless window, in the dialog's order.
#include "tests/app/demo_harness.h"

#include "app/demo_scene.h"
#include "engine/render_engine.h"
#include "tests/support/gl_driver.h"

HWND StartDemoHarness(int width, int height) {
    headless::Reset();
    const HWND window = headless::CreateSurfaceWindow(width, height);
    if (g_engine.Create(window, static_cast<unsigned>(width), static_cast<unsigned>(height), 16,
                        32) != 1) {
        return nullptr;
    }
    KeepGlDriverLoaded();
    g_engine.InitState();
    g_angle = 0.0f;
    DemoSetUp();
    return window;
}

void DrawDemoFrame() {
    g_engine.Clear(1, 1);
    DemoFrame();
    g_engine.Present();
    DemoAdvance();
}

void StopDemoHarness() {
    g_engine.Release();
    g_angle = 0.0f;
    headless::Reset();
}
