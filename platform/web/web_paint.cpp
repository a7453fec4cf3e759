// Painting in a page: the queue's WM_PAINT bookkeeping. Windows have no pixels of their own
// besides the canvas, which WebGL draws, so painting draws nothing.
#include "platform/backend.h"
#include "platform/web/web_internal.h"

using web::IsLiveWindow;

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    if (!IsLiveWindow(window)) {
        return FALSE;
    }
    web::Queue().Invalidate(window);
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!IsLiveWindow(window) || paint == nullptr) {
        return nullptr;
    }
    web::Queue().Validate(window);
    paint->hdc = web::WindowDC(window);
    paint->fErase = FALSE;
    paint->rcPaint = RECT{0, 0, window->width, window->height};
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) {
    return IsLiveWindow(window) ? TRUE : FALSE;
}

// Only a minimised window draws its icon, and a page is never minimised.
BOOL DrawIcon(HDC dc, int, int, HICON icon) {
    return dc != nullptr && icon != nullptr ? TRUE : FALSE;
}
