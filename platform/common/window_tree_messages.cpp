// The messages of the window tree: send, post and dispatch, timers, and GetMessage, which
// takes from the queue and otherwise waits through the backend's hooks. See window_tree.h.
#include <chrono>

#include "platform/backend.h"
#include "platform/common/window_tree.h"

using window_tree::IsLive;
using window_tree::Queue;

namespace {

MessageQueue::Time Now() {
    const window_tree::Hooks& hooks = window_tree::UsedHooks();
    return hooks.now != nullptr ? hooks.now() : MessageQueue::Time{0};
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(window)) {
        return 0;
    }
    return window->proc != nullptr ? window->proc(window, message, wParam, lParam)
                                   : DefWindowProc(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && !IsLive(window)) {
        return FALSE;
    }
    Queue().Post(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Queue().PostQuit(exitCode);
}

// Takes every message whatever the filters.
BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    if (message == nullptr) {
        return -1;
    }
    const window_tree::Hooks& hooks = window_tree::UsedHooks();
    MessageQueue& queue = Queue();
    for (;;) {
        if (hooks.pumpEvents != nullptr) {
            hooks.pumpEvents();
        }
        const MessageQueue::Time now = Now();
        if (queue.Take(now, message)) {
            break;
        }
        if (hooks.wait == nullptr || !hooks.wait(queue.NextDue(now))) {
            *message = MSG{};
            return -1;
        }
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(Now());
    message->time = static_cast<DWORD>(milliseconds.count());
    message->pt = POINT{0, 0};
    if (hooks.messageTaken != nullptr) {
        hooks.messageTaken(*message);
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
    if (!IsLive(window) || timerProc != nullptr) {
        return 0;
    }
    Queue().SetTimer(window, id, elapse, Now());
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return IsLive(window) && Queue().KillTimer(window, id) ? TRUE : FALSE;
}
