// GetMessage on Wayland, over the window tree's loop: the compositor's events are dispatched
// (they post their messages themselves), and the wait sleeps in poll on the connection until
// an event arrives or the next timer is due. A connection that fails ends the program
// (ConnectionLost) rather than leaving the loop to spin.
#include <cerrno>

#include "platform/common/poll_until_due.h"
#include "platform/wayland/wayland_state.h"

namespace wayland {

void PumpEvents() {
    if (wl_display_dispatch_pending(TheState().display) < 0) {
        ConnectionLost();
    }
}

bool WaitForEvents(MessageQueue::Time due) {
    wl_display* display = TheState().display;
    while (wl_display_prepare_read(display) != 0) {
        PumpEvents();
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
    pollfd connection{wl_display_get_fd(display), POLLIN, 0};
    const int ready = PollUntilDue(connection, due);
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
    PumpEvents();
    return true;
}

}  // namespace wayland

namespace wayland {

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    return window_tree::GetMessageFrom(message, wayland::PumpEvents, wayland::WaitForEvents);
}

}  // namespace wayland
