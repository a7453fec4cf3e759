// WGL set-up for tests on Windows: a hidden window of the test's size, a double-buffered RGBA
// pixel format with depth and stencil, and a WGL context on its device context.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/gl_test_context.h"

namespace {

constexpr char kWindowClass[] = "VestrimoGlTestContext";

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "GlTestContext: %s failed (error %lu)\n", what, GetLastError());
    std::abort();
}

void RegisterWindowClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    if (!registered) {
        Fail("RegisterClass");
    }
}

}  // namespace

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height) {
    RegisterWindowClass();
    // Never shown: the context draws into the window's back buffer only.
    const HWND window = CreateWindowA(kWindowClass, "GlTestContext", WS_POPUP, 0, 0, width, height,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        Fail("CreateWindow");
    }
    display_ = window;
    const HDC dc = GetDC(window);
    if (dc == nullptr) {
        Fail("GetDC");
    }
    surface_ = dc;
    PIXELFORMATDESCRIPTOR descriptor{};
    descriptor.nSize = sizeof descriptor;
    descriptor.nVersion = 1;
    descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    descriptor.iPixelType = PFD_TYPE_RGBA;
    descriptor.cColorBits = 32;
    descriptor.cAlphaBits = 8;
    descriptor.cDepthBits = 16;
    descriptor.cStencilBits = 1;
    descriptor.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &descriptor);
    if (format == 0 || !SetPixelFormat(dc, format, &descriptor)) {
        Fail("ChoosePixelFormat/SetPixelFormat");
    }
    const HGLRC context = wglCreateContext(dc);
    if (context == nullptr) {
        Fail("wglCreateContext");
    }
    context_ = context;
    if (!wglMakeCurrent(dc, context)) {
        Fail("wglMakeCurrent");
    }
}

GlTestContext::~GlTestContext() {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(static_cast<HGLRC>(context_));
    ReleaseDC(static_cast<HWND>(display_), static_cast<HDC>(surface_));
    DestroyWindow(static_cast<HWND>(display_));
}

void UseSharedGlTestContext() {
    // Made once and never ended, like the Linux one: later tests find it current.
    static GlTestContext* const context = new GlTestContext;
    (void)context;
}
