// GDI and WGL without a display: EGL on Mesa's surfaceless platform, desktop OpenGL. Each
// window's device context draws into a pbuffer of the window's client size, the back buffer;
// SwapBuffers reads it back as the window's picture, the front buffer that tests and tools see.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/owned_handles.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_internal.h"

// A window's device context: one per window, kept after the window is gone (window null) so
// that a stale handle never names another window's.
struct HDC__ {
    HWND window = nullptr;
    int format = 0;  // 1-based, 0 until SetPixelFormat
    EGLSurface surface = EGL_NO_SURFACE;
    int width = 0;
    int height = 0;
    headless::Picture picture;
    unsigned presented = 0;
};

struct HGLRC__ {
    int format = 0;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

struct Graphics {
    EGLDisplay display = EGL_NO_DISPLAY;
    // The pixel formats: every config that renders OpenGL into a pbuffer, in EGL's order.
    std::vector<EGLConfig> formats;
    std::vector<std::unique_ptr<HDC__>> dcs;
    std::set<std::unique_ptr<HGLRC__>> contexts;
    PIXELFORMATDESCRIPTOR lastDescriptor = {};
    std::string firstFailure;
    std::function<void(HWND, const headless::Picture&)> presentObserver;

    ~Graphics() { Teardown(); }

    // Destroys every surface and context. The display stays open for the rest of the
    // process: terminating it unloads the driver, which strands memory the driver still holds.
    void Teardown() {
        if (display != EGL_NO_DISPLAY) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            for (const auto& rc : contexts) {
                eglDestroyContext(display, rc->context);
            }
            for (const auto& dc : dcs) {
                if (dc->surface != EGL_NO_SURFACE) {
                    eglDestroySurface(display, dc->surface);
                }
            }
        }
        dcs.clear();
        contexts.clear();
        lastDescriptor = {};
        firstFailure.clear();
        presentObserver = nullptr;
    }
};

Graphics& State() {
    static Graphics graphics;
    return graphics;
}

// Opens the surfaceless display on first use; EGL_NO_DISPLAY if the platform has none.
EGLDisplay Display() {
    Graphics& g = State();
    if (g.display != EGL_NO_DISPLAY) {
        return g.display;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        std::fprintf(stderr, "headless: EGL has no eglGetPlatformDisplayEXT\n");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        std::fprintf(stderr, "headless: cannot open the surfaceless EGL display (0x%04X)\n",
                     eglGetError());
        return EGL_NO_DISPLAY;
    }
    const EGLint all[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,       EGL_RENDERABLE_TYPE,
                          EGL_OPENGL_BIT,   EGL_COLOR_BUFFER_TYPE, EGL_RGB_BUFFER,
                          EGL_NONE};
    EGLint count = 0;
    eglChooseConfig(display, all, nullptr, 0, &count);
    g.formats.resize(static_cast<std::size_t>(count));
    eglChooseConfig(display, all, g.formats.data(), count, &count);
    g.formats.resize(static_cast<std::size_t>(count));
    g.display = display;
    return display;
}

// The device context if the handle names one of a live window.
HDC__* FindDC(HDC dc) {
    return owned_handles::FindLiveDC(State().dcs, dc);
}

HDC__* DCOf(HWND window) {
    for (const auto& d : State().dcs) {
        if (d->window == window) {
            return d.get();
        }
    }
    return nullptr;
}

HGLRC__* FindContext(HGLRC rc) {
    return owned_handles::Find(State().contexts, rc);
}

// The name of an EGL error code, for messages.
std::string EglErrorName(EGLint code) {
    static const struct {
        EGLint code;
        const char* name;
    } names[] = {
        {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
        {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
        {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
        {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
        {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
        {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
        {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
        {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
        {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
        {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
    };
    for (const auto& n : names) {
        if (n.code == code) {
            return n.name;
        }
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(code));
    return hex;
}

// Keeps the first failure for FirstGraphicsFailure; the later ones follow from it.
void Fail(const char* call, const std::string& why) {
    std::string& first = State().firstFailure;
    if (first.empty()) {
        first = std::string(call) + ": " + why;
    }
}

void FailEgl(const char* call, const char* eglCall) {
    Fail(call, std::string(eglCall) + " failed (" + EglErrorName(eglGetError()) + ")");
}

void Log(const char* name, int value) {
    headless::detail::LogCall(std::string(name) + "(" + std::to_string(value) + ")");
}

}  // namespace

using window_tree::IsLive;

namespace headless::detail {

HDC WindowDC(HWND window) {
    if (!IsLive(window)) {
        return nullptr;
    }
    HDC__* dc = DCOf(window);
    if (dc == nullptr) {
        State().dcs.push_back(std::make_unique<HDC__>());
        dc = State().dcs.back().get();
        dc->window = window;
    }
    return dc;
}

// The window is going: its back buffer goes with it. A context current on it is released;
// the context itself stays for whoever holds it.
void ReleaseWindowSurface(HWND window) {
    Graphics& g = State();
    HDC__* dc = DCOf(window);
    if (dc == nullptr) {
        return;
    }
    if (dc->surface != EGL_NO_SURFACE) {
        if (eglGetCurrentSurface(EGL_DRAW) == dc->surface) {
            eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroySurface(g.display, dc->surface);
        dc->surface = EGL_NO_SURFACE;
    }
    dc->window = nullptr;
    dc->picture = headless::Picture{};
}

void ResetGraphics() {
    State().Teardown();
}

}  // namespace headless::detail

namespace headless {

std::string FirstGraphicsFailure() {
    return State().firstFailure;
}

PIXELFORMATDESCRIPTOR LastDescriptor() {
    return State().lastDescriptor;
}

Picture PublishedPicture(HWND window) {
    HDC__* dc = DCOf(window);
    return dc != nullptr ? dc->picture : Picture{};
}

unsigned PresentCount(HWND window) {
    HDC__* dc = DCOf(window);
    return dc != nullptr ? dc->presented : 0;
}

void SetPresentObserver(std::function<void(HWND, const Picture&)> observer) {
    State().presentObserver = std::move(observer);
}

// Nothing to connect to; only the surfaceless display must open.
const char* StartWindowSystem() {
    return Display() != EGL_NO_DISPLAY ? nullptr : "cannot open the surfaceless EGL display";
}

HDC GetDC(HWND window) {
    headless::detail::LogCall("GetDC");
    if (headless::detail::Faulty(headless::Fault::GetDC)) {
        Fail("GetDC", "injected fault");
        return nullptr;
    }
    HDC dc = headless::detail::WindowDC(window);
    if (dc == nullptr) {
        Fail("GetDC", "no such window");
    }
    return dc;
}

// The closest format that offers at least what the descriptor asks: RGBA, the colour bits
// (alpha included), the depth and stencil bits. Every format is double-buffered and none is
// multisampled. Among those that fit, 8-bit channels, then the fewest bits, win.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    Graphics& g = State();
    if (descriptor != nullptr) {
        g.lastDescriptor = *descriptor;
    }
    int best = 0;
    if (FindDC(dc) != nullptr && descriptor != nullptr && descriptor->iPixelType == PFD_TYPE_RGBA &&
        Display() != EGL_NO_DISPLAY) {
        const PIXELFORMATDESCRIPTOR& d = *descriptor;
        long bestRank = 0;
        for (std::size_t i = 0; i < g.formats.size(); ++i) {
            auto get = [&](EGLint attribute) {
                EGLint v = 0;
                eglGetConfigAttrib(g.display, g.formats[i], attribute, &v);
                return v;
            };
            const EGLint red = get(EGL_RED_SIZE), green = get(EGL_GREEN_SIZE);
            const EGLint blue = get(EGL_BLUE_SIZE), alpha = get(EGL_ALPHA_SIZE);
            const EGLint depth = get(EGL_DEPTH_SIZE), stencil = get(EGL_STENCIL_SIZE);
            if (get(EGL_SAMPLES) != 0 || red + green + blue + alpha < d.cColorBits ||
                red < d.cRedBits || green < d.cGreenBits || blue < d.cBlueBits ||
                alpha < d.cAlphaBits || depth < d.cDepthBits || stencil < d.cStencilBits) {
                continue;
            }
            const bool wide = std::max({red, green, blue, alpha}) > 8;
            const long rank = (wide ? 1L << 24 : 0) + ((red + green + blue + alpha) << 16) +
                              (depth << 8) + stencil;
            if (best == 0 || rank < bestRank) {
                best = static_cast<int>(i) + 1;
                bestRank = rank;
            }
        }
    }
    headless::detail::LogCall("ChoosePixelFormat -> " + std::to_string(best));
    if (best == 0) {
        Fail("ChoosePixelFormat", "no pixel format offers what the descriptor asks");
    }
    return best;
}

// Gives the window its format and its back buffer, a pbuffer of the client size. A window
// keeps its first format: setting another one fails, setting the same again succeeds.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    Graphics& g = State();
    if (descriptor != nullptr) {
        g.lastDescriptor = *descriptor;
    }
    Log("SetPixelFormat", format);
    HDC__* d = FindDC(dc);
    if (headless::detail::Faulty(headless::Fault::SetPixelFormat)) {
        Fail("SetPixelFormat", "injected fault");
        return FALSE;
    }
    if (d == nullptr || Display() == EGL_NO_DISPLAY) {
        Fail("SetPixelFormat", d == nullptr ? "no such device context" : "no EGL display");
        return FALSE;
    }
    if (format < 1 || static_cast<std::size_t>(format) > g.formats.size()) {
        Fail("SetPixelFormat", "no pixel format " + std::to_string(format));
        return FALSE;
    }
    if (d->format != 0) {
        if (d->format != format) {
            Fail("SetPixelFormat", "the window already has another pixel format");
            return FALSE;
        }
        return TRUE;
    }
    const int width = std::max(d->window->width, 1);
    const int height = std::max(d->window->height, 1);
    const EGLint attribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(
        g.display, g.formats[static_cast<std::size_t>(format - 1)], attribs);
    if (surface == EGL_NO_SURFACE) {
        FailEgl("SetPixelFormat", "eglCreatePbufferSurface");
        return FALSE;
    }
    d->format = format;
    d->surface = surface;
    d->width = width;
    d->height = height;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    headless::detail::LogCall("wglCreateContext");
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (headless::detail::Faulty(headless::Fault::wglCreateContext)) {
        Fail("wglCreateContext", "injected fault");
        return nullptr;
    }
    if (const char* why = owned_handles::WhyNoContext(d)) {
        Fail("wglCreateContext", why);
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        FailEgl("wglCreateContext", "eglBindAPI(EGL_OPENGL_API)");
        return nullptr;
    }
    EGLContext context = eglCreateContext(
        g.display, g.formats[static_cast<std::size_t>(d->format - 1)], EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        FailEgl("wglCreateContext", "eglCreateContext");
        return nullptr;
    }
    auto rc = std::make_unique<HGLRC__>();
    rc->format = d->format;
    rc->context = context;
    return g.contexts.insert(std::move(rc)).first->get();
}

// A null context releases the current one. A context draws only on a device context of its
// own format.
BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    headless::detail::LogCall("wglMakeCurrent");
    Graphics& g = State();
    if (headless::detail::Faulty(headless::Fault::wglMakeCurrent)) {
        Fail("wglMakeCurrent", "injected fault");
        return FALSE;
    }
    if (context == nullptr) {
        if (g.display != EGL_NO_DISPLAY) {
            eglMakeCurrent(g.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        return TRUE;
    }
    HDC__* d = FindDC(dc);
    HGLRC__* rc = FindContext(context);
    if (d == nullptr || rc == nullptr) {
        Fail("wglMakeCurrent", d == nullptr ? "no such device context" : "no such context");
        return FALSE;
    }
    if (rc->format != d->format) {
        Fail("wglMakeCurrent", "the context was made for another pixel format");
        return FALSE;
    }
    if (!eglBindAPI(EGL_OPENGL_API) ||
        !eglMakeCurrent(g.display, d->surface, d->surface, rc->context)) {
        FailEgl("wglMakeCurrent", "eglMakeCurrent");
        return FALSE;
    }
    return TRUE;
}

// Publishes the back buffer as the window's picture. It reads the surface through the
// current context, so the device context's surface must be the one being drawn.
BOOL SwapBuffers(HDC dc) {
    headless::detail::LogCall("SwapBuffers");
    Graphics& g = State();
    HDC__* d = FindDC(dc);
    if (d == nullptr || d->surface == EGL_NO_SURFACE ||
        eglGetCurrentSurface(EGL_DRAW) != d->surface) {
        return FALSE;
    }
    headless::Picture& picture = d->picture;
    picture.width = d->width;
    picture.height = d->height;
    picture.rgba.resize(static_cast<std::size_t>(d->width) * d->height * 4);
    glReadPixels(0, 0, d->width, d->height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    ++d->presented;
    if (g.presentObserver) {
        g.presentObserver(d->window, picture);
    }
    return TRUE;
}

}  // namespace headless
