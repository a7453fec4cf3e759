// Painting in the window tree: the queue's WM_PAINT bookkeeping, and the erasing that an
// invalidation asks of the next BeginPaint. What is drawn is the backend's (the erase hook,
// the device context). See window_tree.h.
#include "platform/backend.h"
#include "platform/common/window_tree.h"

namespace window_tree {

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase) {
    if (!IsLive(window)) {
        return FALSE;
    }
    window->erase = window->erase || erase != FALSE;
    window_tree::Queue().Invalidate(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!IsLive(window) || paint == nullptr) {
        return nullptr;
    }
    window_tree::Queue().Validate(window);
    const window_tree::Hooks& hooks = window_tree::UsedHooks();
    paint->hdc = hooks.windowDC != nullptr ? hooks.windowDC(window) : nullptr;
    if (window->erase) {
        window->erase = false;
        window_tree::SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
    }
    paint->fErase = FALSE;
    paint->rcPaint = RECT{0, 0, window->width, window->height};
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) {
    return IsLive(window) ? TRUE : FALSE;
}

}  // namespace window_tree
