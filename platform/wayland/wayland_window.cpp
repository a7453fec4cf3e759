// Windows on Wayland: dialogs made from templates, each an xdg_toplevel through libdecor with
// its controls as rectangles inside it; geometry in pixels at the scale of the layout.
//
// The Wayland backend (backend.h), what it does and leaves out:
// - windows: a dialog is an xdg_toplevel titled with its caption, app_id the desktop entry's
//   id (the shell shows that entry's icon), its frame the compositor's (xdg-decoration) or
//   libdecor's plugin's; the close request becomes WM_CLOSE, a new size WM_SIZE
// - messages: the compositor's events and the timers in one wait on the connection
//   (wayland_messages); Esc and Enter from the seat's keyboard through xkbcommon, also a
//   keyboard that comes later (wayland_keyboard)
// - painting: the dialog's face drawn into shared memory in the X11 backend's colours
//   (wayland_paint)
// - OpenGL: EGL with the desktop OpenGL API on a subsurface at the control's place (wayland_gl)
// - start-up: WAYLAND_DISPLAY, else wayland-0; with the manifest's DPI awareness the pixels of
//   the sharpest output's scale (twice at scale 2); a lost compositor ends the program with one
//   line (wayland_start)
// - not done, as Wayland does not tell: where the window lies (GetWindowRect counts from 0, 0)
//   and that it is minimised (IsIconic stays FALSE, so the program never draws its icon); the
//   protocols carry no window icon; a later change of the output's scale is left to the
//   compositor to stretch, as Windows does for a program DPI-aware but not per monitor;
//   fractional scales (wp_fractional_scale_v1) are not asked for: the layout takes the
//   output's whole scale
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/wayland/wayland_state.h"

namespace wayland {

State& TheState() {
    static State state;
    return state;
}

Window* FindWindow(HWND handle) {
    State& state = TheState();
    const auto it = state.windows.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == state.windows.end() ? nullptr : it->second.get();
}

Window* FindWindow(HDC dc) {
    return FindWindow(reinterpret_cast<HWND>(dc));
}

HDC DeviceContextOf(const Window& window) {
    return reinterpret_cast<HDC>(window.handle);
}

Window* FindBySurface(wl_surface* surface) {
    for (auto& [number, window] : TheState().windows) {
        if (window->surface != nullptr && window->surface == surface) {
            return window.get();
        }
    }
    return nullptr;
}

MessageQueue::Time Now() {
    return std::chrono::duration_cast<MessageQueue::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

namespace {

// Logical units of the compositor for pixels of the layout, rounded up so that a surface
// covers every pixel of its window.
int Logical(int pixels) {
    const int scale = TheState().scale;
    return (pixels + scale - 1) / scale;
}

LPARAM SizeParam(int width, int height) {
    return static_cast<LPARAM>((static_cast<DWORD>(height & 0xFFFF) << 16) |
                               static_cast<DWORD>(width & 0xFFFF));
}

HWND AddWindow(std::unique_ptr<Window> window) {
    State& state = TheState();
    const std::uintptr_t number = state.nextHandle++;
    window->handle = reinterpret_cast<HWND>(number);
    const HWND handle = window->handle;
    state.windows[number] = std::move(window);
    return handle;
}

HWND HandleOf(void* data) {
    return static_cast<HWND>(data);
}

// The compositor (or the user through it) gives the window a size, or leaves it to us (0).
void FrameConfigure(libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
    State& state = TheState();
    Window* window = FindWindow(HandleOf(data));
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

    const int pixelWidth = width * state.scale;
    const int pixelHeight = height * state.scale;
    // Our own size in logical units, rounded up, is no change of the client area.
    const bool resized = width != Logical(window->width) || height != Logical(window->height);
    if (resized) {
        window->width = pixelWidth;
        window->height = pixelHeight;
        state.queue.Post(window->handle, WM_SIZE, SIZE_RESTORED,
                         SizeParam(window->width, window->height));
    }
    if (resized || !window->configured) {
        window->configured = true;
        DrawFace(*window);
        state.queue.Invalidate(window->handle);
    }
}

void FrameClose(libdecor_frame*, void* data) {
    if (Window* window = FindWindow(HandleOf(data))) {
        TheState().queue.Post(window->handle, WM_CLOSE, 0, 0);
    }
}

// The decorations ask for a commit of the main surface (their subsurfaces are synchronised).
void FrameCommit(libdecor_frame*, void* data) {
    if (Window* window = FindWindow(HandleOf(data))) {
        wl_surface_commit(window->surface);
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

// The dialog's surface and frame: title, app_id and what the user may do with it.
void MakeTopLevel(Window& window, const DialogTemplate& dialogTemplate) {
    State& state = TheState();
    window.surface = wl_compositor_create_surface(state.compositor);
    wl_surface_set_buffer_scale(window.surface, state.scale);
    window.frame = libdecor_decorate(state.decor, window.surface, &kFrameInterface,
                                     static_cast<void*>(window.handle));
    window.caption = dialogTemplate.caption != nullptr ? dialogTemplate.caption : "";
    libdecor_frame_set_title(window.frame, window.caption.c_str());
    libdecor_frame_set_app_id(window.frame, kAppId);
    if ((dialogTemplate.style & WS_THICKFRAME) == 0) {
        libdecor_frame_unset_capabilities(window.frame, LIBDECOR_ACTION_RESIZE);
    }
    if ((dialogTemplate.style & WS_MINIMIZEBOX) == 0) {
        libdecor_frame_unset_capabilities(window.frame, LIBDECOR_ACTION_MINIMIZE);
    }
}

void DestroyTree(Window* window, bool sendDestroy) {
    State& state = TheState();
    if (window->destroying) {
        return;  // already on its way: a window is destroyed once
    }
    window->destroying = true;
    const HWND handle = window->handle;
    if (sendDestroy && window->proc != nullptr) {
        window->proc(handle, WM_DESTROY, 0, 0);
    }
    // By handle: the procedure may have destroyed some of them already.
    std::vector<HWND> children;
    for (const Window* child : window->children) {
        children.push_back(child->handle);
    }
    for (const HWND child : children) {
        if (Window* live = FindWindow(child)) {
            DestroyTree(live, sendDestroy);
        }
    }
    state.queue.ForgetWindow(handle);
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    }
    ReleaseSurface(*window);
    if (window->frame != nullptr) {
        libdecor_frame_unref(window->frame);
    }
    if (window->surface != nullptr) {
        if (state.keyboardFocus == window->surface) {
            state.keyboardFocus = nullptr;
        }
        wl_surface_destroy(window->surface);
    }
    state.windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace
}  // namespace wayland

using wayland::FindWindow;
using wayland::TheState;

LONG GetDialogBaseUnits() {
    const int dpi = TheState().dpi;
    const int baseX = MulDiv(6, dpi, 96);
    const int baseY = MulDiv(13, dpi, 96);
    return static_cast<LONG>((baseY << 16) | (baseX & 0xFFFF));
}

HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc,
                              LPARAM param) {
    wayland::State& state = TheState();
    if (state.display == nullptr || dialogTemplate == nullptr || proc == nullptr ||
        dialogTemplate->cx < 0 || dialogTemplate->cy < 0 || dialogTemplate->itemCount < 0 ||
        (dialogTemplate->itemCount > 0 && dialogTemplate->items == nullptr)) {
        return nullptr;
    }
    if (parent != nullptr && FindWindow(parent) == nullptr) {
        return nullptr;
    }
    const LONG baseUnits = GetDialogBaseUnits();
    const int baseX = baseUnits & 0xFFFF;
    const int baseY = (baseUnits >> 16) & 0xFFFF;

    // Wayland places top-level windows itself: the template's position is not asked for.
    auto dialog = std::make_unique<wayland::Window>();
    dialog->parent = nullptr;
    dialog->controlId = 0;
    dialog->style = dialogTemplate->style;
    dialog->proc = proc;
    dialog->x = 0;
    dialog->y = 0;
    dialog->width = DialogUnitsToPixelsX(dialogTemplate->cx, baseX);
    dialog->height = DialogUnitsToPixelsY(dialogTemplate->cy, baseY);
    wayland::Window* dialogWindow = dialog.get();
    const HWND handle = wayland::AddWindow(std::move(dialog));
    wayland::MakeTopLevel(*dialogWindow, *dialogTemplate);

    HWND firstControl = nullptr;
    for (int i = 0; i < dialogTemplate->itemCount; ++i) {
        const DialogItemTemplate& item = dialogTemplate->items[i];
        auto control = std::make_unique<wayland::Window>();
        control->parent = dialogWindow;
        control->controlId = item.id;
        control->style = item.style;
        control->proc = nullptr;
        control->x = DialogUnitsToPixelsX(item.x, baseX);
        control->y = DialogUnitsToPixelsY(item.y, baseY);
        control->width = DialogUnitsToPixelsX(std::max<int>(item.cx, 0), baseX);
        control->height = DialogUnitsToPixelsY(std::max<int>(item.cy, 0), baseY);
        dialogWindow->children.push_back(control.get());
        const HWND controlHandle = wayland::AddWindow(std::move(control));
        if (firstControl == nullptr) {
            firstControl = controlHandle;
        }
    }

    proc(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), param);
    wayland::Window* created = FindWindow(handle);
    if (created == nullptr) {
        return nullptr;  // destroyed during its set-up
    }
    // Mapping asks the compositor for the first configure; the face follows it.
    if ((dialogTemplate->style & WS_VISIBLE) != 0) {
        libdecor_frame_map(created->frame);
    }
    wl_display_flush(state.display);
    return handle;
}

BOOL DestroyWindow(HWND handle) {
    wayland::Window* window = FindWindow(handle);
    if (window == nullptr || window->destroying) {
        return FALSE;
    }
    wayland::DestroyTree(window, true);
    wl_display_flush(TheState().display);
    return TRUE;
}

BOOL IsWindow(HWND handle) {
    return FindWindow(handle) != nullptr ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const wayland::Window* window = FindWindow(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    for (const wayland::Window* child : window->children) {
        if (child->controlId == id) {
            return child->handle;
        }
    }
    return nullptr;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    const wayland::Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->width, window->height};
    return TRUE;
}

// Wayland does not tell a client where its window is: the top-level window's client area
// counts as lying at 0, 0 of the screen, and its frame is not counted.
BOOL GetWindowRect(HWND handle, RECT* rect) {
    const wayland::Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    for (const wayland::Window* w = window; w != nullptr; w = w->parent) {
        x += w->x;
        y += w->y;
    }
    *rect = RECT{x, y, x + window->width, y + window->height};
    return TRUE;
}

// xdg-shell tells a client that asked to be minimised nothing of it, nor when it comes back.
BOOL IsIconic(HWND) {
    return FALSE;
}

int GetSystemMetrics(int index) {
    wayland::State& state = TheState();
    const wayland::Output* first = state.outputs.empty() ? nullptr : state.outputs.front().get();
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return MulDiv(32, state.dpi, 96);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return MulDiv(16, state.dpi, 96);
        case SM_CXSCREEN:
            return first != nullptr ? first->width : 0;
        case SM_CYSCREEN:
            return first != nullptr ? first->height : 0;
        default:
            return 0;
    }
}

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    wayland::Window* window = FindWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        // Kept for WM_GETICON's sake; the shell shows the desktop entry's icon.
        case WM_SETICON: {
            HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
            const HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(handle, &paint);
            EndPaint(handle, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
        case WM_ICONERASEBKGND:
            return 1;
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        default:
            return 0;
    }
}
