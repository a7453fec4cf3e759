// What the parts of the web backend share: the window record, the message queue on the page's
// clock and the device context of the one drawing surface. Not for use outside the backend.
#pragma once

#include <string>
#include <vector>

#include "platform/common/message_queue.h"
#include "platform/windows_types.h"

// A window is a rectangle of the page: its client area, at a position relative to its
// parent's client area (to the page's dialog area for a top-level window). Only the drawing
// surface, a canvas, shows pixels; a top-level window shows its caption and a close box.
struct HWND__ {
    HWND parent = nullptr;
    std::vector<HWND> children;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD style = 0;
    int id = 0;
    std::string title;
    WNDPROC proc = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool destroying = false;  // WM_DESTROY is on its way; the window still exists
    bool destroyed = false;
};

namespace web {

// Windows (web_window.cpp).
bool IsLiveWindow(HWND window);
// Where the window's client area lies in its top-level window's client area.
POINT OriginInTopLevel(HWND window);
HWND TopLevelOf(HWND window);
// The top-level window the page's keyboard and close box speak to; null if none is shown.
HWND ActiveWindow();

// Messages and the clock (web_messages.cpp).
MessageQueue& Queue();
MessageQueue::Time Now();

// Device contexts and the drawing surface (web_gl.cpp). The window's one device context,
// made on first use; null for no window.
HDC WindowDC(HWND window);
// The window is going: its device context names no window any more, and if it had the
// page's canvas, the canvas is hidden.
void ReleaseWindowSurface(HWND window);

}  // namespace web
