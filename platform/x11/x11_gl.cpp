// Pixel formats and OpenGL contexts on X11 through GLX: the formats are the server's
// framebuffer configurations, numbered from 1 in the order GLX lists them. A step that fails
// says why on standard error (SayWhy).
#include <GL/glx.h>

#include <climits>

#include "platform/common/pixel_formats.h"
#include "platform/common/say_why.h"
#include "platform/x11/x11_state.h"

namespace x11 {
namespace {

bool HasGlx() {
    int errorBase = 0;
    int eventBase = 0;
    return glXQueryExtension(TheState().display, &errorBase, &eventBase) != False;
}

std::vector<GLXFBConfig>& Configs() {
    static std::vector<GLXFBConfig> configs;
    static bool listed = false;
    State& state = TheState();
    if (!listed && state.display != nullptr) {
        listed = true;
        if (!HasGlx()) {
            return configs;
        }
        int count = 0;
        GLXFBConfig* all = glXGetFBConfigs(state.display, state.screen, &count);
        if (all != nullptr) {
            configs.assign(all, all + count);
            XFree(all);
        }
    }
    return configs;
}

int Attribute(GLXFBConfig config, int attribute) {
    int value = 0;
    glXGetFBConfigAttrib(TheState().display, config, attribute, &value);
    return value;
}

// How far a configuration is from the descriptor; INT_MAX where it cannot serve it. Too few
// bits weigh far more than too many, as with the best-match rule of pixel formats.
int Distance(GLXFBConfig config, const PIXELFORMATDESCRIPTOR& descriptor, VisualID preferred) {
    const bool wantsWindow = (descriptor.dwFlags & PFD_DRAW_TO_WINDOW) != 0;
    const bool wantsDouble = (descriptor.dwFlags & PFD_DOUBLEBUFFER) != 0;
    if (Attribute(config, GLX_VISUAL_ID) == 0 ||
        (wantsWindow && (Attribute(config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) == 0) ||
        (Attribute(config, GLX_RENDER_TYPE) & GLX_RGBA_BIT) == 0 ||
        descriptor.iPixelType != PFD_TYPE_RGBA ||
        (Attribute(config, GLX_DOUBLEBUFFER) != 0) != wantsDouble ||
        Attribute(config, GLX_CONFIG_CAVEAT) == GLX_NON_CONFORMANT_CONFIG) {
        return INT_MAX;
    }
    using pixel_formats::Bits;
    int distance = Bits(Attribute(config, GLX_BUFFER_SIZE), descriptor.cColorBits) +
                   Bits(Attribute(config, GLX_DEPTH_SIZE), descriptor.cDepthBits) +
                   Bits(Attribute(config, GLX_STENCIL_SIZE), descriptor.cStencilBits) +
                   Bits(Attribute(config, GLX_ALPHA_SIZE), descriptor.cAlphaBits) +
                   Bits(Attribute(config, GLX_ACCUM_RED_SIZE), descriptor.cAccumRedBits) +
                   Bits(Attribute(config, GLX_AUX_BUFFERS), descriptor.cAuxBuffers);
    distance += pixel_formats::Extras(Attribute(config, GLX_SAMPLES),
                                      Attribute(config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG);
    // The window's own visual saves making the window anew.
    if (static_cast<VisualID>(Attribute(config, GLX_VISUAL_ID)) != preferred) {
        distance += 1;
    }
    return distance;
}

// The X window OpenGL draws into for the window: there, and with a pixel format; else null.
const Native* Drawable(HWND window) {
    const Native* native = NativeOf(window);
    return native != nullptr && !native->gone && native->pixelFormat != 0 ? native : nullptr;
}

}  // namespace

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    const Native* native = NativeOf(window_tree::WindowOfNumberedDC(dc));
    if (native == nullptr || descriptor == nullptr) {
        return 0;
    }
    const VisualID preferred = XVisualIDFromVisual(native->visual);
    return pixel_formats::BestFormat(Configs(), [&](GLXFBConfig config) {
        return Distance(config, *descriptor, preferred);
    });
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    State& state = TheState();
    const HWND window = window_tree::WindowOfNumberedDC(dc);
    Native* native = NativeOf(window);
    const std::vector<GLXFBConfig>& configs = Configs();
    if (native == nullptr || native->gone) {
        return FALSE;
    }
    if (format < 1 || format > static_cast<int>(configs.size())) {
        if (!HasGlx()) {
            SayWhy("no OpenGL pixel format: the X server has no GLX extension");
        } else if (configs.empty()) {
            SayWhy("no OpenGL pixel format: the X server offers no GLX framebuffer configuration");
        } else if (format == 0) {
            SayWhy(
                "no OpenGL pixel format: no GLX framebuffer configuration of the display "
                "suits the window");
        } else {
            SayWhy("no OpenGL pixel format: the format asked for is none of the display's");
        }
        return FALSE;
    }
    // A window's pixel format is set once.
    if (native->pixelFormat != 0) {
        return native->pixelFormat == format ? TRUE : FALSE;
    }
    XVisualInfo* info =
        glXGetVisualFromFBConfig(state.display, configs[static_cast<std::size_t>(format - 1)]);
    if (info == nullptr) {
        SayWhy("no OpenGL pixel format: its GLX framebuffer configuration has no X visual");
        return FALSE;
    }
    RecreateWithVisual(window, info->visual, info->depth);
    XFree(info);
    native->pixelFormat = format;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    State& state = TheState();
    const Native* native = NativeOf(window_tree::WindowOfNumberedDC(dc));
    if (native == nullptr) {
        return nullptr;
    }
    GLXFBConfig config = pixel_formats::ConfigAt(Configs(), native->pixelFormat);
    if (config == nullptr) {
        return nullptr;
    }
    GLXContext context = glXCreateNewContext(state.display, config, GLX_RGBA_TYPE, nullptr, True);
    if (context == nullptr) {
        SayWhy("no OpenGL context: the X server refused to create one (glXCreateNewContext)");
    }
    return reinterpret_cast<HGLRC>(context);
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    State& state = TheState();
    if (state.display == nullptr) {
        return FALSE;
    }
    if (context == nullptr) {
        state.currentSurface = nullptr;
        return glXMakeContextCurrent(state.display, None, None, nullptr) ? TRUE : FALSE;
    }
    const HWND window = window_tree::WindowOfNumberedDC(dc);
    const Native* native = Drawable(window);
    if (native == nullptr) {
        return FALSE;
    }
    if (!glXMakeContextCurrent(state.display, native->xid, native->xid,
                               reinterpret_cast<GLXContext>(context))) {
        SayWhy("OpenGL context not made current: glXMakeContextCurrent failed");
        return FALSE;
    }
    state.currentSurface = window;
    return TRUE;
}

BOOL SwapBuffers(HDC dc) {
    State& state = TheState();
    const HWND window = window_tree::WindowOfNumberedDC(dc);
    const Native* native = Drawable(window);
    if (native == nullptr) {
        return FALSE;
    }
    glXSwapBuffers(state.display, native->xid);
    // The swap leaves the surface's size to be read from the server again, and the software
    // driver draws on with garbage (hangs, crashes) where that read finds the window destroyed
    // by another client. So the read happens here, under a short grab of the server that keeps
    // other clients out between our look at the window's fate and the read: the frames
    // themselves then never ask the server about the surface.
    XGrabServer(state.display);
    XSync(state.display, False);
    TranslatePending();
    if (state.currentSurface == window) {
        glClear(0);  // clears nothing; makes the driver take the surface's size now
    }
    XUngrabServer(state.display);
    XFlush(state.display);
    return TRUE;
}

void ReleaseSurface(HWND window) {
    State& state = TheState();
    if (state.currentSurface == window) {
        state.currentSurface = nullptr;
        glXMakeContextCurrent(state.display, None, None, nullptr);
    }
}

}  // namespace x11
