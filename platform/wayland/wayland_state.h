// The Wayland backend's state, shared by its files: the connection and the globals it binds,
// the outputs and their scale, the keyboard, and the surfaces it keeps for the windows of the
// shared window tree.
// One instance, used on the user-interface thread only.
#pragma once

#include <EGL/egl.h>
#include <libdecor.h>
#include <wayland-client.h>
#include <wayland-egl.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend_table.h"
#include "platform/common/window_tree.h"

namespace wayland {

// What the backend keeps for a window of the tree: a top-level window's surface, decorated
// through libdecor, whose face the backend draws; a control's OpenGL subsurface, made when it
// gets its pixel format.
struct Surfaces {
    wl_surface* surface = nullptr;
    libdecor_frame* frame = nullptr;
    bool configured = false;  // the first configure has come: the face may be attached

    int pixelFormat = 0;
    wl_surface* glSurface = nullptr;
    wl_subsurface* subsurface = nullptr;
    wl_egl_window* eglWindow = nullptr;
    EGLSurface eglSurface = EGL_NO_SURFACE;
};

struct Output {
    wl_output* output;
    std::uint32_t name;
    int scale = 1;
    int width = 0;  // the current mode, in pixels
    int height = 0;
};

struct State {
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;
    libdecor* decor = nullptr;

    // The scale the windows were laid out for: their pixels are this many a logical unit.
    int scale = 1;
    int dpi = 96;

    wl_keyboard* keyboard = nullptr;
    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* keyState = nullptr;
    wl_surface* keyboardFocus = nullptr;

    std::map<HWND, Surfaces> surfaces;

    EGLDisplay eglDisplay = EGL_NO_DISPLAY;
    HWND currentSurface = nullptr;  // the window the OpenGL context is current on, if any
};

State& TheState();

// The backend's record of a live window of the tree, made on first use; null for a handle that
// names no live window.
Surfaces* SurfacesOf(HWND window);
// The top-level window whose surface this is, or null.
HWND FindBySurface(wl_surface* surface);

// The id under which the shell finds the desktop entry and its icon.
constexpr const char* kAppId = "org.example.Vestrimo";

// Where a pixel of the layout lands on the compositor's grid: subsurfaces lie at whole logical
// units, so a control at an odd pixel at scale 2 shows one pixel off.
inline int SnapToUnit(int pixels, int scale) {
    return (pixels + scale / 2) / scale * scale;
}

// The compositor is gone or refused us (connection closed, protocol error): one line on
// standard error and the end of the program with status 1, without the exit handlers, which
// would talk to the lost compositor again.
[[noreturn]] void ConnectionLost();

// Draws the top-level window's face at its size and shows it (wayland_paint.cpp).
void DrawFace(HWND window);

// Binds and releases the seat's keyboard as its capabilities say (wayland_keyboard.cpp).
void WatchSeat(wl_seat* seat);

// Makes the OpenGL context current on nothing if it is current on `window`, and destroys the
// window's OpenGL surface (wayland_gl.cpp).
void ReleaseSurface(HWND window, Surfaces& surfaces);

// What GetMessage runs over the window tree's loop (wayland_messages.cpp).
void PumpEvents();
bool WaitForEvents(MessageQueue::Time due);

// The functions of the contract (backend_table.h); the backend defines those its table
// (wayland_table.cpp) names, through which the Linux program reaches them.
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_BACKEND_FUNCTION, )
const char* StartWindowSystem();

// The window tree's hooks (wayland_window.cpp).
void TopLevelCreated(HWND window);
void WindowDestroyed(HWND window);

}  // namespace wayland
