// What the parts of the web backend share: the hooks of the window tree on the page's clock
// and the device context of the one drawing surface. Not for use outside the backend.
#pragma once

#include "platform/common/window_tree.h"
#include "platform/windows_api/windows_types.h"

namespace web {

// The functions of the contract (backend_table.h); the backend defines those its table
// (web_binding.cpp) names, which makes them the program's.
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_BACKEND_FUNCTION, )
const char* StartWindowSystem();

// The window tree's hooks (web_window.cpp); start-up puts them in use.
const window_tree::Hooks& TreeHooks();

// The page's clock, its events and its wait (web_messages.cpp).
MessageQueue::Time Now();
void TakePageEvents();
bool WaitUntil(MessageQueue::Time due);

// Device contexts and the drawing surface (web_gl.cpp). The window's one device context,
// made on first use; null for no window.
HDC WindowDC(HWND window);
// The window is going: its device context names no window any more, and if it had the
// page's canvas, the canvas is hidden.
void ReleaseWindowSurface(HWND window);

// What can happen to the drawing surface while the program waits, as the page reports it.
enum class SurfaceChange { kLost, kRestored, kResized };
void SurfaceChanged(SurfaceChange change);

}  // namespace web
