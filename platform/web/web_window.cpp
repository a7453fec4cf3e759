// Windows in a page: rectangles in pixels made from dialog templates with the dialog base
// units of a 96 DPI display, the geometry Linux gives them, so that the drawing surface has the
// same size in the browser as on the desktop. A top-level window is the page's window area with
// its caption; a child is a place in it. Window positions are not moved by the user.
//
// The web backend (backend.h), what it does and leaves out:
// - windows, messages, painting: the shared window tree (platform/common) on the page's
//   clock; the page's keyboard and close box become messages (web_messages, web_page)
// - icons: the page's own (<link rel="icon">); DrawIcon draws nothing: a page is never
//   minimised, so no icon is ever drawn in it
// - OpenGL: our OpenGL 1.1 subset over the canvas's WebGL 2 context (web_gl, platform/gl11)
// - start-up: the page must offer WebGL 2 (web_start)
// - not done: minimising (a page has no such state), moving windows, a second top-level
//   window at once: the page has room for one
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

namespace {

// The shell font at 96 DPI; CSS pixels are 96 to the inch.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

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
    web::Queue().ForgetWindow(window);
    web::ReleaseWindowSurface(window);
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    } else if (web::ActiveWindow() == nullptr) {
        web::page::HideWindow();
    }
    window->children.clear();
}

}  // namespace

namespace web {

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

POINT OriginInTopLevel(HWND window) {
    POINT p{0, 0};
    for (HWND w = window; w != nullptr && w->parent != nullptr; w = w->parent) {
        p.x += w->x;
        p.y += w->y;
    }
    return p;
}

HWND TopLevelOf(HWND window) {
    while (window != nullptr && window->parent != nullptr) {
        window = window->parent;
    }
    return window;
}

// The newest top-level window still alive.
HWND ActiveWindow() {
    auto& windows = Windows();
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        if ((*w)->parent == nullptr && !(*w)->destroyed) {
            return w->get();
        }
    }
    return nullptr;
}

}  // namespace web

using web::IsLiveWindow;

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
    // The page has room for one top-level window: a dialog is a child only if its template
    // makes it one.
    const bool child = parent != nullptr && (t->style & WS_CHILD) != 0;
    HWND dialog =
        NewWindow(child ? parent : nullptr, DialogUnitsToPixelsX(t->x, kBaseUnitX),
                  DialogUnitsToPixelsY(t->y, kBaseUnitY), DialogUnitsToPixelsX(t->cx, kBaseUnitX),
                  DialogUnitsToPixelsY(t->cy, kBaseUnitY));
    dialog->style = t->style;
    dialog->title = t->caption != nullptr ? t->caption : "";
    dialog->proc = proc;
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemTemplate& item = t->items[i];
        HWND control = NewWindow(dialog, DialogUnitsToPixelsX(item.x, kBaseUnitX),
                                 DialogUnitsToPixelsY(item.y, kBaseUnitY),
                                 DialogUnitsToPixelsX(item.cx, kBaseUnitX),
                                 DialogUnitsToPixelsY(item.cy, kBaseUnitY));
        control->style = item.style;
        control->id = item.id;
        control->title = item.title != nullptr ? item.title : "";
    }
    if (!child) {
        web::page::ShowWindow(dialog->title.c_str(), dialog->width, dialog->height);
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

// Screen coordinates are those of the top-level window's client area: where the page puts
// that area is the browser's business.
BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsLiveWindow(window) || rect == nullptr) {
        return FALSE;
    }
    const POINT p = web::OriginInTopLevel(window);
    *rect = RECT{p.x, p.y, p.x + window->width, p.y + window->height};
    return TRUE;
}

// A page cannot be minimised; a hidden tab only slows the timers down.
BOOL IsIconic(HWND) {
    return FALSE;
}

int GetSystemMetrics(int index) {
    int screenWidth = 0;
    int screenHeight = 0;
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CXSCREEN:
        case SM_CYSCREEN:
            emscripten_get_screen_size(&screenWidth, &screenHeight);
            return index == SM_CXSCREEN ? screenWidth : screenHeight;
        default:
            return 0;
    }
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window)) {
        return 0;
    }
    switch (message) {
        case WM_SETICON: {
            // The page's icons are its own (<link rel="icon">), the same images.
            HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_PAINT:
            web::Queue().Validate(window);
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
