// Painting in the window tree: the queue's WM_PAINT bookkeeping. The windows have no pixels
// of their own besides their OpenGL surfaces, so painting draws nothing. See window_tree.h.
#include "platform/backend.h"
#include "platform/common/window_tree.h"

namespace window_tree {

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    if (!IsLive(window)) {
        return FALSE;
    }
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
    paint->fErase = FALSE;
    paint->rcPaint = RECT{0, 0, window->width, window->height};
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) {
    return IsLive(window) ? TRUE : FALSE;
}

}  // namespace window_tree
