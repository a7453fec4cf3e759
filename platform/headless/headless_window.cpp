// Windows without a display: plain rectangles in screen pixels, each with its parent.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/headless/headless_control.h"
#include "platform/headless/headless_internal.h"

struct HWND__ {
    HWND parent = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

namespace {

std::vector<std::unique_ptr<HWND__>>& Windows() {
    static std::vector<std::unique_ptr<HWND__>> windows;
    return windows;
}

}  // namespace

namespace headless::detail {

bool IsLiveWindow(HWND window) {
    for (const auto& w : Windows()) {
        if (w.get() == window) {
            return window != nullptr;
        }
    }
    return false;
}

void ClientSize(HWND window, int* width, int* height) {
    *width = window->width;
    *height = window->height;
}

void ResetWindows() {
    Windows().clear();
}

}  // namespace headless::detail

namespace headless {

HWND CreateSurfaceWindow(int width, int height) {
    auto w = std::make_unique<HWND__>();
    w->width = std::max(width, 0);
    w->height = std::max(height, 0);
    Windows().push_back(std::move(w));
    return Windows().back().get();
}

void DestroySurfaceWindow(HWND window) {
    auto& windows = Windows();
    auto it = std::find_if(windows.begin(), windows.end(),
                           [&](const auto& w) { return w.get() == window; });
    if (it != windows.end()) {
        detail::ReleaseWindowSurface(window);
        windows.erase(it);
    }
}

}  // namespace headless
