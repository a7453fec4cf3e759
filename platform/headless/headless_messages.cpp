// The message queue of the headless backend on a virtual clock. When nothing is ready,
// GetMessage moves the clock straight to the next due timer instead of sleeping, so a run of
// N frames takes no longer than drawing them and comes out the same every time.
#include <chrono>

#include "platform/backend.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_internal.h"

namespace {

struct Messages {
    MessageQueue queue;
    MessageQueue::Time now{0};
    std::function<void(const MSG&)> observer;
};

Messages& State() {
    static Messages messages;
    return messages;
}

}  // namespace

using headless::detail::IsLiveWindow;

namespace headless::detail {

MessageQueue& Queue() {
    return State().queue;
}

MessageQueue::Time Now() {
    return State().now;
}

void ResetMessages() {
    State() = Messages{};
}

}  // namespace headless::detail

namespace headless {

std::uint64_t Milliseconds() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(State().now).count());
}

void SetMessageObserver(std::function<void(const MSG& message)> observer) {
    State().observer = std::move(observer);
}

}  // namespace headless

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLiveWindow(window)) {
        return 0;
    }
    return window->proc != nullptr ? window->proc(window, message, wParam, lParam)
                                   : DefWindowProc(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && !IsLiveWindow(window)) {
        return FALSE;
    }
    State().queue.Post(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    State().queue.PostQuit(exitCode);
}

// Takes every message whatever the filters. Nothing arrives from outside, so when nothing is
// queued and no timer runs, nothing ever will: that ends the loop like a lost display (-1).
BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    if (message == nullptr) {
        return -1;
    }
    Messages& m = State();
    while (!m.queue.Take(m.now, message)) {
        const MessageQueue::Time due = m.queue.NextDue(m.now);
        if (due == MessageQueue::kNever) {
            *message = MSG{};
            return -1;
        }
        m.now = due;
    }
    message->time = static_cast<DWORD>(headless::Milliseconds());
    message->pt = POINT{0, 0};
    if (m.observer) {
        m.observer(*message);
    }
    return message->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    if (!IsLiveWindow(window) || timerProc != nullptr) {
        return 0;
    }
    State().queue.SetTimer(window, id, elapse, State().now);
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return IsLiveWindow(window) && State().queue.KillTimer(window, id) ? TRUE : FALSE;
}
