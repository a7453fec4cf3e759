// The message queue on X11: the events of the connection become messages, and GetMessage
// sleeps in poll on the connection until an event arrives or the next timer is due.
#include <X11/keysym.h>
#include <poll.h>

#include <cerrno>

#include "platform/x11/x11_state.h"

namespace x11 {
namespace {

Window* FindByXid(::Window xid) {
    for (auto& [number, window] : TheState().windows) {
        if (window->xid == xid) {
            return window.get();
        }
    }
    return nullptr;
}

LPARAM SizeParam(int width, int height) {
    return static_cast<LPARAM>((static_cast<DWORD>(height & 0xFFFF) << 16) |
                               static_cast<DWORD>(width & 0xFFFF));
}

void Translate(XEvent& event) {
    State& state = TheState();
    Window* window = FindByXid(event.xany.window);
    if (window == nullptr) {
        return;
    }
    switch (event.type) {
        case Expose:
            // Only the dialog paints; a control's surface is redrawn by the next frame.
            if (event.xexpose.count == 0 && window->proc != nullptr) {
                state.queue.Invalidate(window->handle);
            }
            break;
        case KeyPress: {
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_Escape) {
                state.queue.Post(window->handle, WM_KEYDOWN, VK_ESCAPE, 0);
            } else if (key == XK_Return || key == XK_KP_Enter) {
                state.queue.Post(window->handle, WM_KEYDOWN, VK_RETURN, 0);
            }
            break;
        }
        case ClientMessage:
            if (event.xclient.message_type == state.wmProtocols && event.xclient.format == 32 &&
                static_cast<Atom>(event.xclient.data.l[0]) == state.wmDeleteWindow) {
                state.queue.Post(window->handle, WM_CLOSE, 0, 0);
            }
            break;
        case ConfigureNotify:
            if (window->parent == nullptr && (event.xconfigure.width != window->width ||
                                              event.xconfigure.height != window->height)) {
                window->width = event.xconfigure.width;
                window->height = event.xconfigure.height;
                state.queue.Post(window->handle, WM_SIZE,
                                 window->iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                                 SizeParam(window->width, window->height));
            }
            break;
        case DestroyNotify:
            // Our own destruction has forgotten the window already: this is another client's.
            if (event.xdestroywindow.window == window->xid) {
                WindowGone(*window);
            }
            break;
        case PropertyNotify:
            if (event.xproperty.atom == state.wmState || event.xproperty.atom == state.netWmState) {
                const bool iconic = ReadIconic(*window);
                if (iconic != window->iconic) {
                    window->iconic = iconic;
                    window->needsErase = true;
                    state.queue.Post(window->handle, WM_SIZE,
                                     iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                                     SizeParam(window->width, window->height));
                    state.queue.Invalidate(window->handle);
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace

void TranslatePending() {
    State& state = TheState();
    while (XPending(state.display) > 0) {
        XEvent event;
        XNextEvent(state.display, &event);
        Translate(event);
    }
    // Windows that requests found missing; their DestroyNotify may still be on its way.
    while (!state.missingXids.empty()) {
        const ::Window xid = state.missingXids.back();
        state.missingXids.pop_back();
        if (Window* window = FindByXid(xid)) {
            WindowGone(*window);
        }
    }
}

}  // namespace x11

using x11::FindWindow;
using x11::TheState;

namespace x11 {

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const x11::Window* window = FindWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    if (window->proc != nullptr) {
        return window->proc(handle, message, wParam, lParam);
    }
    return x11::DefWindowProc(handle, message, wParam, lParam);
}

BOOL PostMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handle != nullptr && FindWindow(handle) == nullptr) {
        return FALSE;
    }
    TheState().queue.Post(handle, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    TheState().queue.PostQuit(exitCode);
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    x11::State& state = TheState();
    if (state.display == nullptr || message == nullptr) {
        return -1;
    }
    for (;;) {
        x11::TranslatePending();
        const MessageQueue::Time now = x11::Now();
        if (state.queue.Take(now, message)) {
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        // Everything drawn so far goes to the server before we sleep.
        XFlush(state.display);
        if (XPending(state.display) > 0) {
            continue;
        }
        const MessageQueue::Time due = state.queue.NextDue(now);
        timespec timeout{};
        timespec* wait = nullptr;
        if (due != MessageQueue::kNever) {
            const auto left = std::max(due - now, MessageQueue::Time::zero());
            timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
            wait = &timeout;
        }
        pollfd connection{ConnectionNumber(state.display), POLLIN, 0};
        if (ppoll(&connection, 1, wait, nullptr) < 0 && errno != EINTR) {
            return -1;
        }
    }
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr) {
        return 0;
    }
    return x11::SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    if (timerProc != nullptr || FindWindow(handle) == nullptr) {
        return 0;
    }
    TheState().queue.SetTimer(handle, id, elapse, x11::Now());
    return id;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
    return TheState().queue.KillTimer(handle, id) ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND handle, const RECT*, BOOL erase) {
    x11::Window* window = FindWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->needsErase = window->needsErase || erase != FALSE;
    TheState().queue.Invalidate(handle);
    return TRUE;
}

}  // namespace x11
