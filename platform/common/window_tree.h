// The window model of every backend but Windows' own (headless, web, Wayland, X11): windows
// made from dialog templates, their geometry, the message queue with its timers, dispatch and
// painting. window_tree.cpp, window_tree_messages.cpp and window_tree_paint.cpp define those
// functions of backend.h in this namespace; a backend supplies the hooks below for what its
// window system does (a native window, its place, its events and wait), and writes its table
// over OnTree.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/backend_table.h"
#include "platform/common/message_queue.h"
#include "platform/common/resource_icons.h"
#include "platform/windows_api/windows_types.h"

// A window is a rectangle: its client area, at a position relative to its parent's client
// area (for a top-level window, to the screen, or 0, 0 where the backend does not place
// top-level windows). There is no frame.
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
    bool iconic = false;      // minimised; only the backend sets it
    bool erase = false;       // the next BeginPaint sends WM_ERASEBKGND first
    bool destroying = false;  // WM_DESTROY is on its way; the window still exists
    bool destroyed = false;
};

namespace window_tree {

// The functions of the contract; the tree defines those OnTree names.
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_BACKEND_FUNCTION, )

// A backend's table with every function entry it leaves null taken from the tree, and the
// icons from resource_icons: a backend names its own functions (GetMessage, DrawIcon, the
// OpenGL ones, StartWindowSystem) and takes the rest from here. A filled entry is not checked
// here: where null checks are kept (UBSan), a function's address compared with null is no
// constant expression; tests/platform/linux checks every table instead.
consteval BackendTable OnTree(BackendTable table) {
    auto orTree = [](auto& entry, auto tree) {
        if (entry == nullptr) {
            entry = tree;
        }
    };
    orTree(table.CreateDialogFromTemplate, &window_tree::CreateDialogFromTemplate);
    orTree(table.DestroyWindow, &window_tree::DestroyWindow);
    orTree(table.IsWindow, &window_tree::IsWindow);
    orTree(table.GetDlgItem, &window_tree::GetDlgItem);
    orTree(table.GetDialogBaseUnits, &window_tree::GetDialogBaseUnits);
    orTree(table.GetClientRect, &window_tree::GetClientRect);
    orTree(table.GetWindowRect, &window_tree::GetWindowRect);
    orTree(table.IsIconic, &window_tree::IsIconic);
    orTree(table.GetSystemMetrics, &window_tree::GetSystemMetrics);
    orTree(table.SendMessage, &window_tree::SendMessage);
    orTree(table.PostMessage, &window_tree::PostMessage);
    orTree(table.PostQuitMessage, &window_tree::PostQuitMessage);
    orTree(table.DispatchMessage, &window_tree::DispatchMessage);
    orTree(table.DefWindowProc, &window_tree::DefWindowProc);
    orTree(table.SetTimer, &window_tree::SetTimer);
    orTree(table.KillTimer, &window_tree::KillTimer);
    orTree(table.InvalidateRect, &window_tree::InvalidateRect);
    orTree(table.BeginPaint, &window_tree::BeginPaint);
    orTree(table.EndPaint, &window_tree::EndPaint);
    orTree(table.LoadIcon, &resource_icons::LoadIcon);
    orTree(table.InitCommonControlsEx, &resource_icons::InitCommonControlsEx);
    return table;
}

// What a backend supplies to the tree. Every hook is called on the user-interface thread.
struct Hooks {
    // The backend's steady clock (any epoch); timers and MSG::time run on it.
    MessageQueue::Time (*now)() = nullptr;
    // Called with each message GetMessage takes, before it returns it. Null: nothing.
    void (*messageTaken)(const MSG& message) = nullptr;
    // The window's one device context, made on first use; BeginPaint hands it out.
    HDC (*windowDC)(HWND window) = nullptr;
    // A top-level dialog was made, its controls with it, and is about to get WM_INITDIALOG.
    // Null: nothing.
    void (*topLevelCreated)(HWND window) = nullptr;
    // A top-level dialog of WS_VISIBLE has had WM_INITDIALOG and is to be shown. Null: nothing.
    void (*topLevelShown)(HWND window) = nullptr;
    // The window is destroyed (its children already are): the backend lets go of its surface
    // and device context. The window is still linked to its parent. Null: nothing.
    void (*windowDestroyed)(HWND window) = nullptr;
    // The window's outer rectangle as the window system knows it (its frame included); false
    // leaves it to the tree: the client area at ScreenOrigin. Null: always the tree's.
    bool (*windowRect)(HWND window, RECT* rect) = nullptr;
    // DefWindowProc of WM_SETICON has stored a new icon for the window. Null: nothing.
    void (*iconsChanged)(HWND window) = nullptr;
    // DefWindowProc of WM_ERASEBKGND and WM_ICONERASEBKGND: fills the window with its
    // background. Null: nothing, as where the windows have no pixels of their own.
    void (*eraseBackground)(HWND window) = nullptr;
    // SM_CXSCREEN and SM_CYSCREEN.
    void (*screenSize)(int* width, int* height) = nullptr;
    // The display's DPI, which the dialog base units and the icon metrics follow. Null: 96.
    int (*dpi)() = nullptr;
    // Whether top-level windows have places on a screen: an owned dialog then opens at its
    // owner's place. Otherwise the surface places its one top-level window itself, every
    // top-level window is at 0, 0 and coordinates are those of its client area.
    bool placesTopLevels = true;
};

// Makes `hooks` the tree's. A backend calls it before any window is made: at start-up, or
// when the program starts if it is always the program's one backend. `hooks` must outlive
// the tree. Until then the clock stands at 0.
void Use(const Hooks& hooks);
// The hooks in use.
const Hooks& UsedHooks();

// The message queue the messages and painting functions share.
MessageQueue& Queue();

// A window of the tree, for a backend's own kind of window (a bare surface for tests).
HWND NewWindow(HWND parent, int x, int y, int width, int height);
// True while the handle names a window of the tree that has not been destroyed. Never reads
// through a stale handle.
bool IsLive(HWND window);
// The top-level window that holds the window (itself if it is one); null for none.
HWND TopLevelOf(HWND window);
// The newest top-level window still alive: the one a single surface shows; null if none.
HWND NewestTopLevel();
// Where the window's client area lies in screen coordinates (see Hooks::placesTopLevels).
POINT ScreenOrigin(HWND window);

// For a backend whose device contexts are numbered like their windows (X11, Wayland): the
// device context of a live window (null for none), which serves as its GetDC and windowDC
// hook, and the live window a device context draws into (null for none).
HDC NumberedDC(HWND window);
HWND WindowOfNumberedDC(HDC dc);

// WM_SIZE's lParam: the width in the low word, the height in the high one.
LPARAM SizeParam(int width, int height);

// Destroys every window and empties the queue; handles obtained before are invalid after.
void Reset();

// GetMessage of a backend on the tree, which it defines as
//   return window_tree::GetMessageFrom(message, [] { PumpEvents(); },
//                                      [](MessageQueue::Time due) { return Wait(due); });
// `pump()` posts what the window system reported since its last call (Queue().Post) and
// returns at once; it runs before each look at the queue. When nothing is ready,
// `wait(due)` waits until `due` on the clock (MessageQueue::kNever: no timer runs) or until
// the window system has an event, whichever comes first, and returns false when nothing can
// arrive any more; GetMessage then returns -1, as for a lost display. Takes every message
// whatever the filters. The two are called directly, not through pointers: the web build
// pauses the program inside `wait`, and Asyncify can only unwind through direct calls.
template <class Pump, class Wait>
BOOL GetMessageFrom(MSG* message, Pump pump, Wait wait) {
    if (message == nullptr) {
        return -1;
    }
    const Hooks& hooks = UsedHooks();
    MessageQueue& queue = Queue();
    for (;;) {
        pump();
        const MessageQueue::Time now = hooks.now();
        if (queue.Take(now, message)) {
            break;
        }
        if (!wait(queue.NextDue(now))) {
            *message = MSG{};
            return -1;
        }
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(hooks.now());
    message->time = static_cast<DWORD>(milliseconds.count());
    message->pt = POINT{0, 0};
    if (hooks.messageTaken != nullptr) {
        hooks.messageTaken(*message);
    }
    return message->message == WM_QUIT ? FALSE : TRUE;
}

}  // namespace window_tree
