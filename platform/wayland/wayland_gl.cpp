// Pixel formats and OpenGL contexts on Wayland through EGL with the desktop OpenGL API: the
// formats are the display's window configurations, numbered from 1 in the order EGL lists
// them; a window with a format gets a subsurface of its dialog at its place and size, drawn
// through a wl_egl_window. A step that fails says why on standard error, as on X11.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <climits>
#include <vector>

#include "platform/common/pixel_formats.h"
#include "platform/common/say_why.h"
#include "platform/wayland/wayland_state.h"

using wayland::TheState;

namespace {

// The EGL display of the connection, initialised on first use; EGL_NO_DISPLAY if there is none.
EGLDisplay Display() {
    wayland::State& state = TheState();
    static bool tried = false;
    if (!tried && state.display != nullptr) {
        tried = true;
        EGLDisplay display =
            eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, state.display, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
            state.eglDisplay = display;
        }
    }
    return state.eglDisplay;
}

// The configurations a window can be drawn with through desktop OpenGL.
std::vector<EGLConfig>& Configs() {
    static std::vector<EGLConfig> configs;
    static bool listed = false;
    EGLDisplay display = Display();
    if (!listed && display != EGL_NO_DISPLAY) {
        listed = true;
        const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        eglChooseConfig(display, wanted, nullptr, 0, &count);
        configs.resize(static_cast<std::size_t>(count));
        eglChooseConfig(display, wanted, configs.data(), count, &count);
        configs.resize(static_cast<std::size_t>(std::max(count, 0)));
    }
    return configs;
}

EGLint Attribute(EGLConfig config, EGLint attribute) {
    EGLint value = 0;
    eglGetConfigAttrib(Display(), config, attribute, &value);
    return value;
}

// How far a configuration is from the descriptor; INT_MAX where it cannot serve it. Too few
// bits weigh far more than too many, as with the best-match rule of pixel formats. Eight bits
// of red, green and blue fill 32 bits a pixel as on Windows. Alpha the descriptor does not ask
// for weighs heavily: the compositor would blend the frames with what lies behind them.
int Distance(EGLConfig config, const PIXELFORMATDESCRIPTOR& descriptor) {
    if (descriptor.iPixelType != PFD_TYPE_RGBA ||
        Attribute(config, EGL_COLOR_BUFFER_TYPE) != EGL_RGB_BUFFER ||
        Attribute(config, EGL_CONFIG_CAVEAT) == EGL_NON_CONFORMANT_CONFIG) {
        return INT_MAX;
    }
    const EGLint red = Attribute(config, EGL_RED_SIZE);
    const EGLint green = Attribute(config, EGL_GREEN_SIZE);
    const EGLint blue = Attribute(config, EGL_BLUE_SIZE);
    const EGLint alpha = Attribute(config, EGL_ALPHA_SIZE);
    const int colour = red == 8 && green == 8 && blue == 8 ? 32 : red + green + blue;
    using pixel_formats::Bits;
    int distance = Bits(colour, descriptor.cColorBits) +
                   Bits(Attribute(config, EGL_DEPTH_SIZE), descriptor.cDepthBits) +
                   Bits(Attribute(config, EGL_STENCIL_SIZE), descriptor.cStencilBits) +
                   Bits(alpha, descriptor.cAlphaBits);
    if (alpha > descriptor.cAlphaBits) {
        distance += 200;
    }
    return distance +
           pixel_formats::Extras(Attribute(config, EGL_SAMPLES),
                                 Attribute(config, EGL_CONFIG_CAVEAT) == EGL_SLOW_CONFIG);
}

EGLConfig ConfigOf(const wayland::Surfaces& surfaces) {
    return pixel_formats::ConfigAt(Configs(), surfaces.pixelFormat);
}

// A subsurface of the dialog at the window's place, a wl_egl_window of its size in pixels, and
// the EGL surface on it. Desynchronised: each frame shows when it is swapped, not with the
// dialog's next commit.
bool MakeSurface(HWND window, wayland::Surfaces& surfaces, EGLConfig config) {
    wayland::State& state = TheState();
    const wayland::Surfaces& top = state.surfaces[window_tree::TopLevelOf(window)];
    if (top.surface == nullptr) {
        return false;
    }
    const POINT place = window_tree::ScreenOrigin(window);
    surfaces.glSurface = wl_compositor_create_surface(state.compositor);
    surfaces.subsurface =
        wl_subcompositor_get_subsurface(state.subcompositor, surfaces.glSurface, top.surface);
    wl_subsurface_set_position(surfaces.subsurface,
                               wayland::SnapToUnit(place.x, state.scale) / state.scale,
                               wayland::SnapToUnit(place.y, state.scale) / state.scale);
    wl_subsurface_set_desync(surfaces.subsurface);
    wl_surface_set_buffer_scale(surfaces.glSurface, state.scale);
    // Input goes to the dialog underneath.
    wl_region* none = wl_compositor_create_region(state.compositor);
    wl_surface_set_input_region(surfaces.glSurface, none);
    wl_region_destroy(none);
    surfaces.eglWindow = wl_egl_window_create(surfaces.glSurface, std::max(window->width, 1),
                                              std::max(window->height, 1));
    surfaces.eglSurface =
        surfaces.eglWindow == nullptr
            ? EGL_NO_SURFACE
            : eglCreateWindowSurface(Display(), config,
                                     reinterpret_cast<EGLNativeWindowType>(surfaces.eglWindow),
                                     nullptr);
    if (surfaces.eglSurface == EGL_NO_SURFACE) {
        wayland::ReleaseSurface(window, surfaces);
        return false;
    }
    // The dialog's commit places the subsurface.
    if (top.configured) {
        wl_surface_commit(top.surface);
    }
    return true;
}

}  // namespace

namespace wayland {

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    if (window_tree::WindowOfNumberedDC(dc) == nullptr || descriptor == nullptr) {
        return 0;
    }
    return pixel_formats::BestFormat(
        Configs(), [&](EGLConfig config) { return Distance(config, *descriptor); });
}

BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    HWND window = window_tree::WindowOfNumberedDC(dc);
    const std::vector<EGLConfig>& configs = Configs();
    if (window == nullptr) {
        return FALSE;
    }
    if (format < 1 || format > static_cast<int>(configs.size())) {
        if (Display() == EGL_NO_DISPLAY) {
            SayWhy("no OpenGL pixel format: EGL cannot draw on this Wayland compositor");
        } else if (configs.empty()) {
            SayWhy("no OpenGL pixel format: EGL offers no desktop OpenGL window configuration");
        } else if (format == 0) {
            SayWhy("no OpenGL pixel format: no EGL configuration suits the window");
        } else {
            SayWhy("no OpenGL pixel format: the format asked for is none of the display's");
        }
        return FALSE;
    }
    wayland::Surfaces& surfaces = *wayland::SurfacesOf(window);
    // A window's pixel format is set once.
    if (surfaces.pixelFormat != 0) {
        return surfaces.pixelFormat == format ? TRUE : FALSE;
    }
    if (!MakeSurface(window, surfaces, configs[static_cast<std::size_t>(format - 1)])) {
        SayWhy("no OpenGL pixel format: EGL made no surface for the window");
        return FALSE;
    }
    surfaces.pixelFormat = format;
    return TRUE;
}

HGLRC wglCreateContext(HDC dc) {
    HWND window = window_tree::WindowOfNumberedDC(dc);
    if (window == nullptr) {
        return nullptr;
    }
    EGLConfig config = ConfigOf(*wayland::SurfacesOf(window));
    if (config == nullptr) {
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        SayWhy("no OpenGL context: EGL offers no desktop OpenGL (eglBindAPI)");
        return nullptr;
    }
    EGLContext context = eglCreateContext(Display(), config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        SayWhy("no OpenGL context: EGL refused to create one (eglCreateContext)");
        return nullptr;
    }
    return reinterpret_cast<HGLRC>(context);
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
    wayland::State& state = TheState();
    if (Display() == EGL_NO_DISPLAY) {
        return FALSE;
    }
    if (context == nullptr) {
        state.currentSurface = nullptr;
        return eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) ? TRUE
                                                                                         : FALSE;
    }
    HWND window = window_tree::WindowOfNumberedDC(dc);
    const wayland::Surfaces* surfaces = wayland::SurfacesOf(window);
    if (surfaces == nullptr || surfaces->eglSurface == EGL_NO_SURFACE) {
        return FALSE;
    }
    if (!eglMakeCurrent(Display(), surfaces->eglSurface, surfaces->eglSurface,
                        reinterpret_cast<EGLContext>(context))) {
        SayWhy("OpenGL context not made current: eglMakeCurrent failed");
        return FALSE;
    }
    // The timer paces the frames: a swap must not wait for the compositor's frame callback,
    // which a hidden window never gets.
    eglSwapInterval(Display(), 0);
    state.currentSurface = window;
    return TRUE;
}

BOOL SwapBuffers(HDC dc) {
    const wayland::Surfaces* surfaces = wayland::SurfacesOf(window_tree::WindowOfNumberedDC(dc));
    if (surfaces == nullptr || surfaces->eglSurface == EGL_NO_SURFACE) {
        return FALSE;
    }
    return eglSwapBuffers(Display(), surfaces->eglSurface) ? TRUE : FALSE;
}

void ReleaseSurface(HWND window, Surfaces& surfaces) {
    State& state = TheState();
    if (state.currentSurface == window) {
        state.currentSurface = nullptr;
        eglMakeCurrent(state.eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    if (surfaces.eglSurface != EGL_NO_SURFACE) {
        eglDestroySurface(state.eglDisplay, surfaces.eglSurface);
        surfaces.eglSurface = EGL_NO_SURFACE;
    }
    if (surfaces.eglWindow != nullptr) {
        wl_egl_window_destroy(surfaces.eglWindow);
        surfaces.eglWindow = nullptr;
    }
    if (surfaces.subsurface != nullptr) {
        wl_subsurface_destroy(surfaces.subsurface);
        surfaces.subsurface = nullptr;
    }
    if (surfaces.glSurface != nullptr) {
        wl_surface_destroy(surfaces.glSurface);
        surfaces.glSurface = nullptr;
    }
}

}  // namespace wayland
