// GDI and WGL in a page: the page's one canvas is the drawing surface, given to the first
// window that gets a pixel format, with a WebGL 2 context whose attributes are that format.
// The rendering context is our OpenGL 1.1 subset over it (gl11/). SwapBuffers
// counts the frame; the browser shows the drawing buffer when the program next waits.
// The canvas's drawing buffer may hold more pixels than the window (devicePixelRatio): the
// layer scales the program's viewport to it. A context the browser takes away is waited for,
// and when it comes back the layer makes its objects and state again.
// Each failed step says why on standard error, which the page shows.
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "gl11/gl11_context.h"
#include "platform/backend.h"
#include "platform/common/owned_handles.h"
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
    bool lost = false;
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

// Tells the layer's context the surface's window size and its drawing buffer's.
void SetSurfaceSize(Gl11Context* context) {
    Graphics& g = State();
    int bufferWidth = 0;
    int bufferHeight = 0;
    if (g.surface == nullptr || g.surface->window == nullptr ||
        emscripten_get_canvas_element_size("#canvas", &bufferWidth, &bufferHeight) !=
            EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    Gl11SetSurfaceSize(context, g.surface->window->width, g.surface->window->height, bufferWidth,
                       bufferHeight);
}

}  // namespace

namespace web {

void SurfaceChanged(SurfaceChange change) {
    Graphics& g = State();
    if (g.webgl <= 0) {
        return;
    }
    switch (change) {
        case SurfaceChange::kLost:
            g.lost = true;
            for (const auto& c : g.contexts) {
                Gl11LoseContext(c->context);
            }
            break;
        case SurfaceChange::kRestored: {
            // The layer's objects are made in the WebGL context, whichever is current.
            EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
            emscripten_webgl_make_context_current(g.webgl);
            g.lost = false;
            for (const auto& c : g.contexts) {
                if (!Gl11RestoreContext(c->context)) {
                    Fail("WebGL 2",
                         "the OpenGL 1.1 layer cannot start again on the restored context");
                }
                SetSurfaceSize(c->context);
            }
            emscripten_webgl_make_context_current(current);
            break;
        }
        case SurfaceChange::kResized:
            // ES state only (the viewport), which needs the WebGL context current.
            if (!g.lost) {
                EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
                emscripten_webgl_make_context_current(g.webgl);
                for (const auto& c : g.contexts) {
                    SetSurfaceSize(c->context);
                }
                emscripten_webgl_make_context_current(current);
            }
            break;
    }
}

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
// format the descriptor asks for, the page's only one. A window keeps its format; the page has
// one canvas for one window.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (d == nullptr || format != kFormat || descriptor == nullptr) {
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
    // A window is opaque whatever the format; depth and stencil only where the format has them.
    attributes.alpha = EM_FALSE;
    attributes.depth = descriptor->cDepthBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.stencil = descriptor->cStencilBits > 0 ? EM_TRUE : EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    // The layer uses core WebGL 2 only; turning every extension on costs the first frame
    // tens of milliseconds.
    attributes.enableExtensionsByDefault = EM_FALSE;
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    web::page::TakeEarlyContext(attributes.depth == EM_TRUE, attributes.stencil == EM_TRUE);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (webgl <= 0) {
        web::page::HideCanvas();
        web::page::NoWebGl();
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
    if (const char* why = owned_handles::WhyNoContext(d)) {
        Fail("wglCreateContext", why);
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(g.webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        Fail("wglCreateContext", "the canvas's WebGL 2 context cannot be made current");
        return nullptr;
    }
    // The first context takes over the program the page has compiled meanwhile.
    Gl11Context* context = Gl11CreateContextWithProgram(web::page::TakeEarlyProgram());
    if (context == nullptr) {
        Fail("wglCreateContext", "the OpenGL 1.1 layer cannot start on WebGL 2");
        return nullptr;
    }
    SetSurfaceSize(context);
    auto rc = std::make_unique<HGLRC__>();
    rc->context = context;
    return g.contexts.insert(std::move(rc)).first->get();
}

// A null context releases the current one. A context draws only on the canvas.
BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    Graphics& g = State();
    if (context == nullptr) {
        // The layer draws what it collected while the WebGL context is still current.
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
// waits again, so there is nothing to copy. The page's hook sees it first. While the context
// is lost the frame is counted but there is nothing to show.
BOOL SwapBuffers(HDC dc) {
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (d == nullptr || d != g.surface) {
        return FALSE;
    }
    ++g.frames;
    if (g.lost) {
        return FALSE;
    }
    // The layer draws what it has collected of the frame; only the current context has any.
    for (const auto& c : g.contexts) {
        Gl11Flush(c->context);
    }
    web::page::Presented(g.frames);
    return TRUE;
}

}  // namespace web
