// Windows in a page: the shared window tree, whose geometry is that of Linux at 96 DPI, so that
// the drawing surface has the same size in the browser as on the desktop. A top-level window is
// the page's window area with its caption; a child is a place in it. Window positions are not
// moved by the user.
//
// The web backend (backend.h), what it does and leaves out:
// - windows, messages, painting: the shared window tree (platform/common) on the page's
//   clock; the page's keyboard and close box become messages (web_messages, web_page)
// - icons: the page's own (<link rel="icon">); DrawIcon draws nothing: a page is never
//   minimised, so no icon is ever drawn in it
// - OpenGL: our OpenGL 1.1 subset over the canvas's WebGL 2 context (web_gl, gl11/)
// - start-up: the page must offer WebGL 2 (web_start)
// - not done: minimising (a page has no such state), moving windows, a second top-level
//   window at once: the page has room for one
#include <emscripten/html5.h>

#include "platform/backend.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

namespace {

// The page has room for one top-level window: the newest one shows.
void ShowTopLevel(HWND window) {
    web::page::ShowWindow(window->title.c_str(), window->width, window->height);
}

void WindowDestroyed(HWND window) {
    web::ReleaseWindowSurface(window);
    if (window->parent == nullptr && window_tree::NewestTopLevel() == nullptr) {
        web::page::HideWindow();
    }
}

void ScreenSize(int* width, int* height) {
    emscripten_get_screen_size(width, height);
}

// Coordinates are those of the top-level window's client area: where the page puts that
// area is the browser's business.
constexpr window_tree::Hooks kHooks{
    .now = web::Now,
    .windowDC = web::WindowDC,
    .topLevelCreated = ShowTopLevel,
    .windowDestroyed = WindowDestroyed,
    .screenSize = ScreenSize,
    .placesTopLevels = false,
};

}  // namespace

namespace web {

const window_tree::Hooks& TreeHooks() {
    return kHooks;
}

// Only a minimised window draws its icon, and a page is never minimised.
BOOL DrawIcon(HDC dc, int, int, HICON icon) {
    return dc != nullptr && icon != nullptr ? TRUE : FALSE;
}

}  // namespace web
