// The message queue of the web backend on the page's clock (performance.now). GetMessage never
// blocks the browser: while nothing is ready it returns to the page until the next timer is
// due or the page reports an event, and the program's stack resumes where it waited.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cmath>

#include "platform/backend.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

namespace {

MessageQueue& TheQueue() {
    static MessageQueue queue;
    return queue;
}

// Posts what the page reported to the window that has the keyboard, the top-level one.
void TakePageEvents() {
    for (int event = web::page::TakeEvent(); event != web::page::kNoEvent;
         event = web::page::TakeEvent()) {
        HWND window = web::ActiveWindow();
        if (window == nullptr) {
            continue;
        }
        switch (event) {
            case web::page::kEscapeKey:
                TheQueue().Post(window, WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case web::page::kReturnKey:
                TheQueue().Post(window, WM_KEYDOWN, VK_RETURN, 0);
                break;
            case web::page::kCloseBox:
                TheQueue().Post(window, WM_CLOSE, 0, 0);
                break;
            default:
                break;
        }
    }
}

}  // namespace

namespace web {

MessageQueue& Queue() {
    return TheQueue();
}

MessageQueue::Time Now() {
    const double milliseconds = emscripten_get_now();
    return std::chrono::duration_cast<MessageQueue::Time>(
        std::chrono::duration<double, std::milli>(milliseconds));
}

}  // namespace web

using web::IsLiveWindow;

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
    TheQueue().Post(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    TheQueue().PostQuit(exitCode);
}

// Takes every message whatever the filters. The page is always there, so it never reports the
// window system gone; with nothing queued and no timer running it waits for the page's events.
BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    if (message == nullptr) {
        return -1;
    }
    MessageQueue& queue = TheQueue();
    for (;;) {
        TakePageEvents();
        const MessageQueue::Time now = web::Now();
        if (queue.Take(now, message)) {
            break;
        }
        const MessageQueue::Time due = queue.NextDue(now);
        if (due == MessageQueue::kNever) {
            web::page::Wait(-1.0);
        } else {
            // Whole milliseconds, rounded up: a timer wakes the page no earlier than due.
            const std::chrono::duration<double, std::milli> wait = due - now;
            web::page::Wait(std::ceil(wait.count()));
        }
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(web::Now());
    message->time = static_cast<DWORD>(milliseconds.count());
    message->pt = POINT{0, 0};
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
    TheQueue().SetTimer(window, id, elapse, web::Now());
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    return IsLiveWindow(window) && TheQueue().KillTimer(window, id) ? TRUE : FALSE;
}
