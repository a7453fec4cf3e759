// The message queue on Wayland: the compositor's events become messages, and GetMessage sleeps
// in poll on the connection until an event arrives or the next timer is due. A connection
// that fails ends the program (ConnectionLost) rather than leaving the loop to spin.
#include <poll.h>

#include <algorithm>
#include <cerrno>

#include "platform/wayland/wayland_state.h"

namespace wayland {
namespace {

// Reads what the compositor has sent, waiting at most until `due`, and dispatches it.
void WaitForEvents(MessageQueue::Time now, MessageQueue::Time due) {
    wl_display* display = TheState().display;
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            ConnectionLost();
        }
    }
    // Everything asked so far goes to the compositor before we sleep.
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) {
            wl_display_cancel_read(display);
            ConnectionLost();
        }
        pollfd writable{wl_display_get_fd(display), POLLOUT, 0};
        poll(&writable, 1, -1);
    }
    timespec timeout{};
    timespec* wait = nullptr;
    if (due != MessageQueue::kNever) {
        const auto left = std::max(due - now, MessageQueue::Time::zero());
        timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        wait = &timeout;
    }
    pollfd connection{wl_display_get_fd(display), POLLIN, 0};
    const int ready = ppoll(&connection, 1, wait, nullptr);
    if (ready < 0 && errno != EINTR) {
        wl_display_cancel_read(display);
        ConnectionLost();
    }
    if (ready > 0 && (connection.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        // A closed connection reads as an error here.
        if (wl_display_read_events(display) < 0) {
            ConnectionLost();
        }
    } else {
        wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) {
        ConnectionLost();
    }
}

}  // namespace
}  // namespace wayland

using wayland::FindWindow;
using wayland::TheState;

LRESULT SendMessage(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    const wayland::Window* window = FindWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    if (window->proc != nullptr) {
        return window->proc(handle, message, wParam, lParam);
    }
    return DefWindowProc(handle, message, wParam, lParam);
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
    wayland::State& state = TheState();
    if (state.display == nullptr || message == nullptr) {
        return -1;
    }
    for (;;) {
        if (wl_display_dispatch_pending(state.display) < 0) {
            wayland::ConnectionLost();
        }
        const MessageQueue::Time now = wayland::Now();
        if (state.queue.Take(now, message)) {
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        wayland::WaitForEvents(now, state.queue.NextDue(now));
    }
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr || message->hwnd == nullptr) {
        return 0;
    }
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

UINT_PTR SetTimer(HWND handle, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    if (timerProc != nullptr || FindWindow(handle) == nullptr) {
        return 0;
    }
    TheState().queue.SetTimer(handle, id, elapse, wayland::Now());
    return id;
}

BOOL KillTimer(HWND handle, UINT_PTR id) {
    return TheState().queue.KillTimer(handle, id) ? TRUE : FALSE;
}
