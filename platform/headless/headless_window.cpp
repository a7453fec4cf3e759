// Windows without a display: the shared window tree on a screen of 1920 x 1080 at 96 DPI, so
// that windows get the same geometry as on a real one, and what a user could do to them.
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

#include "platform/backend.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_internal.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

void ScreenSize(int* width, int* height) {
    *width = kScreenWidth;
    *height = kScreenHeight;
}

constexpr window_tree::Hooks kHooks{
    .now = headless::detail::Now,
    .messageTaken = headless::detail::MessageTaken,
    .windowDC = headless::detail::WindowDC,
    .windowDestroyed = headless::detail::ReleaseWindowSurface,
    .screenSize = ScreenSize,
    .placesTopLevels = true,
};

// The headless backend is always its program's only one (tests, benchmarks, the capture
// tool), and they use it without starting a window system: its hooks are in use from the
// start.
const bool kHooksInUse = (window_tree::Use(kHooks), true);

}  // namespace

using window_tree::IsLive;

namespace headless {

HWND CreateSurfaceWindow(int width, int height) {
    return window_tree::NewWindow(nullptr, 0, 0, width, height);
}

void Minimize(HWND window, bool minimized) {
    if (!IsLive(window) || window->parent != nullptr || window->iconic == minimized) {
        return;
    }
    window->iconic = minimized;
    window_tree::PostMessage(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                window_tree::SizeParam(window->width, window->height));
    window_tree::InvalidateRect(window, nullptr, TRUE);
}

void ResizeWindow(HWND window, int width, int height) {
    if (!IsLive(window)) {
        return;
    }
    window->width = std::max(width, 0);
    window->height = std::max(height, 0);
    window_tree::PostMessage(window, WM_SIZE, SIZE_RESTORED,
                window_tree::SizeParam(window->width, window->height));
    window_tree::InvalidateRect(window, nullptr, TRUE);
}

HWND TopLevelOf(HWND window) {
    return window_tree::TopLevelOf(window);
}

}  // namespace headless

namespace headless {

// Nothing to draw on without a display; the call is logged so that painting can be checked.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    headless::detail::LogCall("DrawIcon(" + std::to_string(x) + ", " + std::to_string(y) + ")");
    return dc != nullptr && icon != nullptr ? TRUE : FALSE;
}

}  // namespace headless
