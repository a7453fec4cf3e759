// GDI and WGL in a page: the page's one canvas is the drawing surface, given to the first
// window that gets a pixel format, with a WebGL 2 context whose attributes are that format.
// The rendering context is our OpenGL 1.1 subset over it (platform/gl11). SwapBuffers
// counts the frame; the browser shows the drawing buffer when the program next waits.
// Each failed step says why on standard error, which the page shows.
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "platform/backend.h"
#include "platform/common/owned_handles.h"
#include "platform/gl11/gl11_context.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

// A window's device context: one per window, kept after the window is gone (window null) so
// that a stale handle never names another window's.
struct HDC__ {
    HWND window = nullptr;
    int format = 0;  // 1 once the window has the canvas, 0 before
};

struct HGLRC__ {
    Gl11Context* context = nullptr;
};

namespace {

// The one pixel format: 8 bits for red, green, blue and alpha, 24 for depth, 8 for stencil,
// double-buffered, as WebGL 2 gives a canvas without multisampling.
constexpr int kFormat = 1;
constexpr int kColorBits = 32;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

struct Graphics {
    std::vector<std::unique_ptr<HDC__>> dcs;
    std::set<std::unique_ptr<HGLRC__>> contexts;
    HDC__* surface = nullptr;  // the device context that has the canvas
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl = 0;
    unsigned frames = 0;
};

Graphics& State() {
    static Graphics graphics;
    return graphics;
}

void Fail(const char* call, const char* why) {
    std::fprintf(stderr, "%s: %s\n", call, why);
}

// The device context if the handle names one of a live window.
HDC__* FindDC(HDC dc) {
    return owned_handles::FindLiveDC(State().dcs, dc);
}

HGLRC__* FindContext(HGLRC rc) {
    return owned_handles::Find(State().contexts, rc);
}

}  // namespace

namespace web {

HDC WindowDC(HWND window) {
    if (!window_tree::IsLive(window)) {
        return nullptr;
    }
    for (const auto& d : State().dcs) {
        if (d->window == window) {
            return d.get();
        }
    }
    auto dc = std::make_unique<HDC__>();
    dc->window = window;
    State().dcs.push_back(std::move(dc));
    return State().dcs.back().get();
}

void ReleaseWindowSurface(HWND window) {
    Graphics& g = State();
    for (const auto& d : g.dcs) {
        if (d->window == window) {
            d->window = nullptr;
            if (g.surface == d.get()) {
                page::HideCanvas();
            }
        }
    }
}

HDC GetDC(HWND window) {
    return web::WindowDC(window);
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (FindDC(dc) == nullptr || descriptor == nullptr) {
        Fail("ChoosePixelFormat", "no such device context or no descriptor");
        return 0;
    }
    const PIXELFORMATDESCRIPTOR& d = *descriptor;
    const DWORD needed = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if ((d.dwFlags & needed) != needed || d.iPixelType != PFD_TYPE_RGBA ||
        d.cColorBits > kColorBits || d.cDepthBits > kDepthBits || d.cStencilBits > kStencilBits ||
        d.cAccumBits != 0 || d.cAuxBuffers != 0) {
        Fail("ChoosePixelFormat", "the page's WebGL 2 canvas offers no such pixel format");
        return 0;
    }
    return kFormat;
}

// Gives the window the page's canvas at its place and size, with a WebGL 2 context of the
// format. A window keeps its format; the page has one canvas for one window.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (d == nullptr || format != kFormat) {
        Fail("SetPixelFormat", d == nullptr ? "no such device context" : "no such pixel format");
        return FALSE;
    }
    if (d->format != 0) {
        return TRUE;
    }
    if (g.surface != nullptr) {
        Fail("SetPixelFormat", "the page's canvas belongs to another window");
        return FALSE;
    }
    HWND window = d->window;
    const POINT origin = window_tree::ScreenOrigin(window);
    web::page::PlaceCanvas(origin.x, origin.y, window->width, window->height);

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // a window is opaque
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (webgl <= 0) {
        web::page::HideCanvas();
        Fail("SetPixelFormat", "the browser gives the canvas no WebGL 2 context");
        return FALSE;
    }
    g.webgl = webgl;
    g.surface = d;
    d->format = kFormat;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (d == nullptr || d->format == 0) {
        Fail("wglCreateContext",
             d == nullptr ? "no such device context" : "the window has no pixel format");
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(g.webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        Fail("wglCreateContext", "the canvas's WebGL 2 context cannot be made current");
        return nullptr;
    }
    Gl11Context* context = Gl11CreateContext();
    if (context == nullptr) {
        Fail("wglCreateContext", "the OpenGL 1.1 layer cannot start on WebGL 2");
        return nullptr;
    }
    auto rc = std::make_unique<HGLRC__>();
    rc->context = context;
    return g.contexts.insert(std::move(rc)).first->get();
}

// A null context releases the current one. A context draws only on the canvas.
BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    Graphics& g = State();
    if (context == nullptr) {
        Gl11MakeCurrent(nullptr);
        emscripten_webgl_make_context_current(0);
        return TRUE;
    }
    HDC__* d = FindDC(dc);
    HGLRC__* rc = FindContext(context);
    if (d == nullptr || rc == nullptr || d != g.surface) {
        Fail("wglMakeCurrent", d == nullptr    ? "no such device context"
                               : rc == nullptr ? "no such context"
                                               : "the window has no pixel format");
        return FALSE;
    }
    if (emscripten_webgl_make_context_current(g.webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        Fail("wglMakeCurrent", "the canvas's WebGL 2 context cannot be made current");
        return FALSE;
    }
    Gl11MakeCurrent(rc->context);
    return TRUE;
}

// The frame is complete in the drawing buffer; the browser composites it once the program
// waits again, so there is nothing to copy. The page's hook sees it first.
BOOL SwapBuffers(HDC dc) {
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (d == nullptr || d != g.surface) {
        return FALSE;
    }
    ++g.frames;
    web::page::Presented(g.frames);
    return TRUE;
}

}  // namespace web
