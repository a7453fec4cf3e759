// GetMessage on X11, over the window tree's loop: the events of the connection become
// messages, and the wait sleeps in poll on the connection until an event arrives or the next
// timer is due.
#include <X11/keysym.h>

#include <cerrno>

#include "platform/common/poll_until_due.h"
#include "platform/x11/x11_state.h"

namespace x11 {
namespace {

void Translate(XEvent& event) {
    State& state = TheState();
    HWND window = FindByXid(event.xany.window);
    if (window == nullptr) {
        return;
    }
    MessageQueue& queue = window_tree::Queue();
    switch (event.type) {
        case Expose:
            // Only the dialog paints; a control's surface is redrawn by the next frame. What
            // was exposed the server has filled with the background already.
            if (event.xexpose.count == 0 && window->proc != nullptr) {
                queue.Invalidate(window);
            }
            break;
        case KeyPress: {
            const KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_Escape) {
                queue.Post(window, WM_KEYDOWN, VK_ESCAPE, 0);
            } else if (key == XK_Return || key == XK_KP_Enter) {
                queue.Post(window, WM_KEYDOWN, VK_RETURN, 0);
            }
            break;
        }
        case ClientMessage:
            if (event.xclient.message_type == state.wmProtocols && event.xclient.format == 32 &&
                static_cast<Atom>(event.xclient.data.l[0]) == state.wmDeleteWindow) {
                queue.Post(window, WM_CLOSE, 0, 0);
            }
            break;
        case ConfigureNotify:
            if (window->parent == nullptr && (event.xconfigure.width != window->width ||
                                              event.xconfigure.height != window->height)) {
                window->width = event.xconfigure.width;
                window->height = event.xconfigure.height;
                queue.Post(window, WM_SIZE, window->iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                           window_tree::SizeParam(window->width, window->height));
            }
            break;
        case DestroyNotify:
            // Our own destruction has forgotten the window already: this is another client's.
            if (const Native* native = NativeOf(window);
                native != nullptr && event.xdestroywindow.window == native->xid) {
                WindowGone(window);
            }
            break;
        case PropertyNotify:
            if (event.xproperty.atom == state.wmState || event.xproperty.atom == state.netWmState) {
                const bool iconic = ReadIconic(state.natives[window]);
                if (iconic != window->iconic) {
                    window->iconic = iconic;
                    queue.Post(window, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED,
                               window_tree::SizeParam(window->width, window->height));
                    // Minimised or restored, the window is erased as a whole.
                    window_tree::InvalidateRect(window, nullptr, TRUE);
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
        if (HWND window = FindByXid(xid)) {
            WindowGone(window);
        }
    }
}

bool WaitForEvents(MessageQueue::Time due) {
    Display* display = TheState().display;
    // Everything drawn so far goes to the server before we sleep.
    XFlush(display);
    if (XPending(display) > 0) {
        return true;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return PollUntilDue(connection, due) >= 0 || errno == EINTR;
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    if (TheState().display == nullptr) {
        return -1;
    }
    return window_tree::GetMessageFrom(message, TranslatePending, WaitForEvents);
}

}  // namespace x11
