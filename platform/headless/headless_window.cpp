// Windows without a display: rectangles in pixels made from dialog templates with the dialog
// base units of a 96 DPI display, so that they get the same geometry as on a real one.
// No frames, no pixels of their own: only the OpenGL surfaces show anything.
//
// The headless backend (backend.h), what it does and leaves out:
// - windows, messages, painting: the shared window tree (platform/common) on a virtual clock
//   that jumps to the next timer (headless_messages), so runs are fast and repeatable
// - icons: DrawIcon only logs its call: there is no screen to draw on
// - OpenGL: EGL pbuffers on Mesa's surfaceless platform, read back at SwapBuffers (headless_gl)
// - start-up: only the surfaceless EGL display must open (headless_gl)
// - not done: a screen, input, a window manager; tests act as the user (headless_control.h)
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_internal.h"

namespace {

// The shell font at 96 DPI.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Every window ever made, destroyed ones included, so that a stale handle never names a new
// window.
std::vector<std::unique_ptr<HWND__>>& Windows() {
    static std::vector<std::unique_ptr<HWND__>> windows;
    return windows;
}

HWND NewWindow(HWND parent, int x, int y, int width, int height) {
    auto w = std::make_unique<HWND__>();
    w->parent = parent;
    w->x = x;
    w->y = y;
    w->width = std::max(width, 0);
    w->height = std::max(height, 0);
    Windows().push_back(std::move(w));
    HWND window = Windows().back().get();
    if (parent != nullptr) {
        parent->children.push_back(window);
    }
    return window;
}

// WM_SIZE's lParam: the width in the low word, the height in the high one.
LPARAM SizeParam(int width, int height) {
    return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(height)) << 16) |
                               static_cast<WORD>(width));
}

// Where the client area's top-left corner lies on the screen.
POINT ScreenOrigin(HWND window) {
    POINT p{0, 0};
    for (HWND w = window; w != nullptr; w = w->parent) {
        p.x += w->x;
        p.y += w->y;
    }
    return p;
}

void Destroy(HWND window) {
    if (window->destroying) {
        return;
    }
    window->destroying = true;
    SendMessage(window, WM_DESTROY, 0, 0);
    // The procedure may have destroyed some of them already.
    const std::vector<HWND> children = window->children;
    for (HWND child : children) {
        Destroy(child);
    }
    window->destroyed = true;
    headless::detail::Queue().ForgetWindow(window);
    headless::detail::ReleaseWindowSurface(window);
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    }
    window->children.clear();
}

}  // namespace

namespace headless::detail {

bool IsLiveWindow(HWND window) {
    if (window == nullptr) {
        return false;
    }
    for (const auto& w : Windows()) {
        if (w.get() == window) {
            return !w->destroyed;
        }
    }
    return false;
}

void ResetWindows() {
    Windows().clear();
}

}  // namespace headless::detail

using headless::detail::IsLiveWindow;

namespace headless {

HWND CreateSurfaceWindow(int width, int height) {
    return NewWindow(nullptr, 0, 0, width, height);
}

void Minimize(HWND window, bool minimized) {
    if (!IsLiveWindow(window) || window->parent != nullptr || window->iconic == minimized) {
        return;
    }
    window->iconic = minimized;
    PostMessage(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                SizeParam(window->width, window->height));
    InvalidateRect(window, nullptr, TRUE);
}

void ResizeWindow(HWND window, int width, int height) {
    if (!IsLiveWindow(window)) {
        return;
    }
    window->width = std::max(width, 0);
    window->height = std::max(height, 0);
    PostMessage(window, WM_SIZE, SIZE_RESTORED, SizeParam(window->width, window->height));
    InvalidateRect(window, nullptr, TRUE);
}

HWND TopLevelOf(HWND window) {
    if (!IsLiveWindow(window)) {
        return nullptr;
    }
    while (window->parent != nullptr) {
        window = window->parent;
    }
    return window;
}

}  // namespace headless

HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc,
                              LPARAM param) {
    const DialogTemplate* t = dialogTemplate;
    if (t == nullptr || t->cx < 0 || t->cy < 0 || t->itemCount < 0 ||
        (t->itemCount > 0 && t->items == nullptr) || (parent != nullptr && !IsLiveWindow(parent))) {
        return nullptr;
    }
    for (int i = 0; i < t->itemCount; ++i) {
        if (t->items[i].cx < 0 || t->items[i].cy < 0) {
            return nullptr;
        }
    }
    // A dialog with an owner is placed relative to the owner's client area, but stays a
    // top-level window unless its template makes it a child.
    const bool child = parent != nullptr && (t->style & WS_CHILD) != 0;
    const POINT origin = parent != nullptr && !child ? ScreenOrigin(parent) : POINT{0, 0};
    HWND dialog =
        NewWindow(child ? parent : nullptr, origin.x + DialogUnitsToPixelsX(t->x, kBaseUnitX),
                  origin.y + DialogUnitsToPixelsY(t->y, kBaseUnitY),
                  DialogUnitsToPixelsX(t->cx, kBaseUnitX), DialogUnitsToPixelsY(t->cy, kBaseUnitY));
    dialog->style = t->style;
    dialog->exStyle = t->exStyle;
    dialog->title = t->caption != nullptr ? t->caption : "";
    dialog->proc = proc;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemTemplate& item = t->items[i];
        HWND control = NewWindow(dialog, DialogUnitsToPixelsX(item.x, kBaseUnitX),
                                 DialogUnitsToPixelsY(item.y, kBaseUnitY),
                                 DialogUnitsToPixelsX(item.cx, kBaseUnitX),
                                 DialogUnitsToPixelsY(item.cy, kBaseUnitY));
        control->style = item.style;
        control->exStyle = item.exStyle;
        control->id = item.id;
        control->windowClass = item.windowClass != nullptr ? item.windowClass : "";
        control->title = item.title != nullptr ? item.title : "";
    }
    HWND first = dialog->children.empty() ? nullptr : dialog->children.front();
    SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsLiveWindow(dialog)) {
        return nullptr;
    }
    if ((t->style & WS_VISIBLE) != 0) {
        InvalidateRect(dialog, nullptr, TRUE);
    }
    return dialog;
}

BOOL DestroyWindow(HWND window) {
    if (!IsLiveWindow(window)) {
        return FALSE;
    }
    Destroy(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return IsLiveWindow(window) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    if (!IsLiveWindow(dialog)) {
        return nullptr;
    }
    for (HWND child : dialog->children) {
        if (child->id == id) {
            return child;
        }
    }
    return nullptr;
}

LONG GetDialogBaseUnits() {
    return static_cast<LONG>(kBaseUnitX | (kBaseUnitY << 16));
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!IsLiveWindow(window) || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->width, window->height};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsLiveWindow(window) || rect == nullptr) {
        return FALSE;
    }
    const POINT p = ScreenOrigin(window);
    *rect = RECT{p.x, p.y, p.x + window->width, p.y + window->height};
    return TRUE;
}

BOOL IsIconic(HWND window) {
    return IsLiveWindow(window) && window->parent == nullptr && window->iconic ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CXSCREEN:
            return kScreenWidth;
        case SM_CYSCREEN:
            return kScreenHeight;
        default:
            return 0;
    }
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    if (!IsLiveWindow(window)) {
        return FALSE;
    }
    headless::detail::Queue().Invalidate(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!IsLiveWindow(window) || paint == nullptr) {
        return nullptr;
    }
    headless::detail::Queue().Validate(window);
    paint->hdc = headless::detail::WindowDC(window);
    paint->fErase = FALSE;
    paint->rcPaint = RECT{0, 0, window->width, window->height};
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) {
    return IsLiveWindow(window) ? TRUE : FALSE;
}

// Nothing to draw on without a display; the call is logged so that painting can be checked.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    headless::detail::LogCall("DrawIcon(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    return dc != nullptr && icon != nullptr ? TRUE : FALSE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window)) {
        return 0;
    }
    switch (message) {
        case WM_SETICON: {
            HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_PAINT:
            headless::detail::Queue().Validate(window);
            return 0;
        case WM_ERASEBKGND:
        case WM_ICONERASEBKGND:
            return 1;
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        default:
            return 0;
    }
}
