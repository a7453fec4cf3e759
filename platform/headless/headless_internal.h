// What the parts of the headless backend share: the window record, the message queue on the
// virtual clock, the call log and faults, and the hooks that tear state down.
// Not for use outside the backend.
#pragma once

#include <string>
#include <vector>

#include "platform/common/message_queue.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_types.h"

// A window is a rectangle: its client area, at a position relative to its parent's client
// area (to the screen for a top-level window). There is no frame.
struct HWND__ {
    HWND parent = nullptr;
    std::vector<HWND> children;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    std::string windowClass;
    std::string title;
    WNDPROC proc = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool iconic = false;
    bool destroying = false;  // WM_DESTROY is on its way; the window still exists
    bool destroyed = false;
};

namespace headless::detail {

// Windows (headless_window.cpp).
bool IsLiveWindow(HWND window);
void ResetWindows();

// Messages and the virtual clock (headless_messages.cpp).
MessageQueue& Queue();
MessageQueue::Time Now();
void ResetMessages();

// Device contexts, surfaces and contexts (headless_gl.cpp).
// The window's one device context, made on first use; null for no window.
HDC WindowDC(HWND window);
void ReleaseWindowSurface(HWND window);
void ResetGraphics();

// Call log and faults (headless_control.cpp).
void LogCall(const std::string& call);
bool Faulty(Fault fault);
void ResetControl();

}  // namespace headless::detail
