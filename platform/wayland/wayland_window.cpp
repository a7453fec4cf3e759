// Windows on Wayland: the shared window tree (platform/common) with a dialog's surface an
// xdg_toplevel through libdecor and its controls rectangles inside it; geometry in pixels at
// the scale of the layout.
//
// The Wayland backend (backend.h), what it does and leaves out:
// - windows: a dialog is an xdg_toplevel titled with its caption, app_id the desktop entry's
//   id (the shell shows that entry's icon), its frame the compositor's (xdg-decoration) or
//   libdecor's plugin's; the close request becomes WM_CLOSE, a new size WM_SIZE
// - windows, messages, painting: the shared window tree, whose top-level windows the
//   compositor places; the compositor's events and the timers in one wait on the connection
//   (wayland_messages); Esc and Enter from the seat's keyboard through xkbcommon, also a
//   keyboard that comes later (wayland_keyboard)
// - painting: the dialog's face drawn into shared memory in the X11 backend's colours
//   (wayland_paint)
// - OpenGL: EGL with the desktop OpenGL API on a subsurface at the control's place (wayland_gl)
// - start-up: WAYLAND_DISPLAY, else wayland-0; with the manifest's DPI awareness the pixels of
//   the sharpest output's scale (twice at scale 2); a lost compositor ends the program with one
//   line (wayland_start); the Linux program tries it before X11 (wayland_table)
// - not done, as Wayland does not tell: where the window lies (GetWindowRect counts from 0, 0)
//   and that it is minimised (IsIconic stays FALSE, so the program never draws its icon); the
//   protocols carry no window icon; a later change of the output's scale is left to the
//   compositor to stretch, as Windows does for a program DPI-aware but not per monitor;
//   fractional scales (wp_fractional_scale_v1) are not asked for: the layout takes the
//   output's whole scale
#include <algorithm>

#include "platform/wayland/wayland_state.h"

namespace wayland {

State& TheState() {
    static State state;
    return state;
}

Surfaces* SurfacesOf(HWND window) {
    return window_tree::IsLive(window) ? &TheState().surfaces[window] : nullptr;
}

HWND FindBySurface(wl_surface* surface) {
    for (auto& [window, surfaces] : TheState().surfaces) {
        if (surface != nullptr && surfaces.surface == surface) {
            return window;
        }
    }
    return nullptr;
}

namespace {

// Logical units of the compositor for pixels of the layout, rounded up so that a surface
// covers every pixel of its window.
int Logical(int pixels) {
    const int scale = TheState().scale;
    return (pixels + scale - 1) / scale;
}

HWND HandleOf(void* data) {
    HWND window = static_cast<HWND>(data);
    return window_tree::IsLive(window) ? window : nullptr;
}

// The compositor (or the user through it) gives the window a size, or leaves it to us (0).
void FrameConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    State& state = TheState();
    HWND window = HandleOf(data);
    if (window == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    if (!libdecor_configuration_get_content_size(configuration, frame, &width, &height) ||
        width <= 0 || height <= 0) {
        width = Logical(window->width);
        height = Logical(window->height);
    }
    libdecor_state* frameState = libdecor_state_new(width, height);
    libdecor_frame_commit(frame, frameState, configuration);
    libdecor_state_free(frameState);

    // Our own size in logical units, rounded up, is no change of the client area.
    const bool resized = width != Logical(window->width) || height != Logical(window->height);
    if (resized) {
        window->width = width * state.scale;
        window->height = height * state.scale;
        window_tree::Queue().Post(window, WM_SIZE, SIZE_RESTORED,
                                  window_tree::SizeParam(window->width, window->height));
    }
    Surfaces& surfaces = state.surfaces[window];
    if (resized || !surfaces.configured) {
        surfaces.configured = true;
        DrawFace(window);
        window_tree::Queue().Invalidate(window);
    }
}

void FrameClose(libdecor_frame*, void* data) {
    if (HWND window = HandleOf(data)) {
        window_tree::Queue().Post(window, WM_CLOSE, 0, 0);
    }
}

// The decorations ask for a commit of the main surface (their subsurfaces are synchronised).
void FrameCommit(libdecor_frame*, void* data) {
    if (HWND window = HandleOf(data)) {
        wl_surface_commit(TheState().surfaces[window].surface);
    }
}

void FrameDismissPopup(libdecor_frame*, const char*, void*) {}

libdecor_frame_interface kFrameInterface = {FrameConfigure,
                                            FrameClose,
                                            FrameCommit,
                                            FrameDismissPopup,
                                            {},
                                            {},
                                            {},
                                            {},
                                            {},
                                            {},
                                            {},
                                            {},
                                            {},
                                            {}};

}  // namespace

// The dialog's surface and frame: title, app_id and what the user may do with it. Mapping asks
// the compositor for the first configure, which the face follows.
void TopLevelCreated(HWND window) {
    State& state = TheState();
    Surfaces& surfaces = state.surfaces[window];
    surfaces.surface = wl_compositor_create_surface(state.compositor);
    wl_surface_set_buffer_scale(surfaces.surface, state.scale);
    surfaces.frame = libdecor_decorate(state.decor, surfaces.surface, &kFrameInterface,
                                       static_cast<void*>(window));
    libdecor_frame_set_title(surfaces.frame, window->title.c_str());
    libdecor_frame_set_app_id(surfaces.frame, kAppId);
    if ((window->style & WS_THICKFRAME) == 0) {
        libdecor_frame_unset_capabilities(surfaces.frame, LIBDECOR_ACTION_RESIZE);
    }
    if ((window->style & WS_MINIMIZEBOX) == 0) {
        libdecor_frame_unset_capabilities(surfaces.frame, LIBDECOR_ACTION_MINIMIZE);
    }
    if ((window->style & WS_VISIBLE) != 0) {
        libdecor_frame_map(surfaces.frame);
    }
    wl_display_flush(state.display);
}

void WindowDestroyed(HWND window) {
    State& state = TheState();
    const auto found = state.surfaces.find(window);
    if (found == state.surfaces.end()) {
        return;
    }
    Surfaces& surfaces = found->second;
    ReleaseSurface(window, surfaces);
    if (surfaces.frame != nullptr) {
        libdecor_frame_unref(surfaces.frame);
    }
    if (surfaces.surface != nullptr) {
        if (state.keyboardFocus == surfaces.surface) {
            state.keyboardFocus = nullptr;
        }
        wl_surface_destroy(surfaces.surface);
    }
    state.surfaces.erase(found);
    wl_display_flush(state.display);
}

}  // namespace wayland
