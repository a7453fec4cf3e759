// The X11 backend's state, shared by its files: the display connection, the atoms it uses and
// the X window it keeps for each window of the shared window tree. One instance, used on the
// user-interface thread only.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <map>
#include <vector>

#include "platform/backend_table.h"
#include "platform/common/window_tree.h"

namespace x11 {

// The functions of the contract (backend_table.h); the backend defines those its table
// (x11_table.cpp) names, through which the Linux program reaches them.
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_BACKEND_FUNCTION, )
const char* StartWindowSystem();

// What the backend keeps for a window of the tree: its X window, of the default visual until
// a pixel format asks for another.
struct Native {
    ::Window xid = None;
    Colormap colormap = None;  // made for this window alone; freed with it
    Visual* visual = nullptr;
    int depth = 0;
    int pixelFormat = 0;  // 0 until SetPixelFormat
    // Another client destroyed the X window (and with it its children): the handle lives on
    // until the program destroys it, but no request may name the X window any more.
    bool gone = false;
};

struct State {
    Display* display = nullptr;
    int screen = 0;
    int dpi = 96;
    std::map<HWND, Native> natives;
    GC gc = nullptr;
    HWND currentSurface = nullptr;  // the window the OpenGL context is current on, if any
    // X windows that requests failed on as missing (BadWindow, BadDrawable), noted by the
    // error handler, which may not call Xlib, and handled with the next events.
    std::vector<::Window> missingXids;

    Atom wmProtocols = None;
    Atom wmDeleteWindow = None;
    Atom wmState = None;
    Atom netWmState = None;
    Atom netWmStateHidden = None;
    Atom netWmName = None;
    Atom netWmIcon = None;
    Atom netWmPid = None;
    Atom netFrameExtents = None;
    Atom utf8String = None;
};

State& TheState();

// The X window of a live window of the tree; null for a handle that names none, or a window
// that has no X window (made before the display was opened).
Native* NativeOf(HWND window);
// The window of the tree whose X window this is, or null.
HWND FindByXid(::Window xid);

// The pixel value of a 0xRRGGBB colour in a TrueColor visual.
unsigned long PixelOf(Visual* visual, std::uint32_t rgb);

// The minimised state the window manager gives a top-level window (WM_STATE iconic or
// _NET_WM_STATE hidden); false without a window manager.
bool ReadIconic(const Native& native);

// Replaces the X window behind `window` by one of another visual (for a pixel format),
// keeping its handle, place and children.
void RecreateWithVisual(HWND window, Visual* visual, int depth);

// Turns the events that have arrived into messages, and handles the windows that requests
// found missing. GetMessage calls it; so does SwapBuffers, to learn a surface's fate.
void TranslatePending();
// GetMessage's wait over the window tree's loop (x11_messages.cpp).
bool WaitForEvents(MessageQueue::Time due);

// Another client destroyed the X window of `window`, and so those of its children: they are
// marked gone, the OpenGL context leaves their surfaces, and a top-level window is closed as
// by its close box (WM_CLOSE), so that the program ends the way it would have anyway.
void WindowGone(HWND window);

// WM_ERASEBKGND's default: the server's background of the window (x11_paint.cpp).
void EraseBackground(HWND window);

// Makes the OpenGL context current on nothing if it is current on `window`: its surface is
// about to go, and drawing into a drawable that no longer exists is undefined in the driver.
void ReleaseSurface(HWND window);

// The window tree's hooks (x11_window.cpp); start-up puts them in use.
extern const window_tree::Hooks kHooks;

}  // namespace x11
