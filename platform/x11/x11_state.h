// The X11 backend's state, shared by its files: the display connection, the windows behind
// the handles it gives out, the message queue and the atoms it uses. One instance, used on
// the user-interface thread only.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "platform/backend_table.h"
#include "platform/common/message_queue.h"

namespace x11 {

// Every function of the contract, defined in this namespace (backend_table.h); the Linux
// program reaches them through the table of x11_table.cpp.
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_ALL, )

struct Window {
    HWND handle;
    ::Window xid;
    Colormap colormap = None;  // made for this window alone; freed with it
    Window* parent;            // null for a top-level window
    std::vector<Window*> children;
    int controlId;
    DWORD style;
    WNDPROC proc;  // null for controls: the backend answers them
    Visual* visual;
    int depth;
    unsigned long background;  // pixel value of the background
    int x;                     // position relative to the parent (top-level: to the screen)
    int y;
    int width;  // client area
    int height;
    bool iconic;
    bool needsErase;  // the next BeginPaint fills the background first
    HICON bigIcon;
    HICON smallIcon;
    int pixelFormat;          // 0 until SetPixelFormat
    bool destroying = false;  // WM_DESTROY is on its way; the window still exists
    // Another client destroyed the X window (and with it its children): the handle lives on
    // until the program destroys it, but no request may name the X window any more.
    bool gone = false;
};

struct State {
    Display* display = nullptr;
    int screen = 0;
    int dpi = 96;
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
    std::uintptr_t nextHandle = 1;
    MessageQueue queue;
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

// The window behind a handle, or null when it names none (any more).
Window* FindWindow(HWND handle);
// Device contexts are numbered like the windows they draw into.
Window* FindWindow(HDC dc);
HDC DeviceContextOf(const Window& window);

MessageQueue::Time Now();

// The dialog face colour of the classic desktop, behind everything a dialog shows.
constexpr std::uint32_t kDialogFace = 0xF0F0F0;

// The pixel value of a 0xRRGGBB colour in a TrueColor visual.
unsigned long PixelOf(Visual* visual, std::uint32_t rgb);

// The minimised state the window manager gives a top-level window (WM_STATE iconic or
// _NET_WM_STATE hidden); false without a window manager.
bool ReadIconic(const Window& window);

// Replaces the X window behind `window` by one of another visual (for a pixel format),
// keeping its handle, place and children.
void RecreateWithVisual(Window& window, Visual* visual, int depth);

// Turns the events that have arrived into messages, and handles the windows that requests
// found missing. GetMessage calls it; so does SwapBuffers, to learn a surface's fate.
void TranslatePending();

// Another client destroyed the X window of `window`, and so those of its children: they are
// marked gone, the OpenGL context leaves their surfaces, and a top-level window is closed as
// by its close box (WM_CLOSE), so that the program ends the way it would have anyway.
void WindowGone(Window& window);

// Makes the OpenGL context current on nothing if it is current on `window`: its surface is
// about to go, and drawing into a drawable that no longer exists is undefined in the driver.
void ReleaseSurface(const Window& window);

}  // namespace x11
