// The messages of the window tree: send, post and dispatch, and timers. Each backend defines
// GetMessage itself over window_tree::GetMessageFrom. See window_tree.h.
#include "platform/backend.h"
#include "platform/common/window_tree.h"

namespace window_tree {

// Sending runs the window's procedure at once and returns its result, while posted messages and
// timers wait in the shared queue until DispatchMessage sends them on. Liveness is checked both on
// queuing and on delivery, so a message without a live window yields 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(window)) {
        return 0;
    }
    return window->proc != nullptr ? window->proc(window, message, wParam, lParam)
                                   : window_tree::DefWindowProc(window, message, wParam, lParam);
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

LRESULT DispatchMessage(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    return window_tree::SendMessage(message->hwnd, message->message, message->wParam,
                                    message->lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    if (!IsLive(window) || timerProc != nullptr) {
        return 0;
    }
    // The time comes from the same hook that GetMessageFrom passes to Take, so due times and the
    // current time can be compared.
    Queue().SetTimer(window, id, elapse, window_tree::UsedHooks().now());
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return IsLive(window) && Queue().KillTimer(window, id) ? TRUE : FALSE;
}

}  // namespace window_tree
