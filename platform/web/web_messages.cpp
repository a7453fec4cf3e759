// The page's side of the web backend's message queue: its clock (performance.now), its events
// and its wait. GetMessage never blocks the browser: while nothing is ready it returns to the
// page until the next timer is due or the page reports an event, and the program's stack
// resumes where it waited.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/backend.h"
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

namespace web {

MessageQueue::Time Now() {
    const double milliseconds = emscripten_get_now();
    return std::chrono::duration_cast<MessageQueue::Time>(
        std::chrono::duration<double, std::milli>(milliseconds));
}

// Posts what the page reported to the window that has the keyboard, the top-level one.
void TakePageEvents() {
    for (int event = page::TakeEvent(); event != page::kNoEvent; event = page::TakeEvent()) {
        HWND window = window_tree::NewestTopLevel();
        if (window == nullptr) {
            continue;
        }
        switch (event) {
            case page::kEscapeKey:
                window_tree::Queue().Post(window, WM_KEYDOWN, VK_ESCAPE, 0);
                break;
            case page::kReturnKey:
                window_tree::Queue().Post(window, WM_KEYDOWN, VK_RETURN, 0);
                break;
            case page::kCloseBox:
                window_tree::Queue().Post(window, WM_CLOSE, 0, 0);
                break;
            default:
                break;
        }
    }
}

// The page is always there, so the wait never reports the window system gone; with no timer
// running it waits for the page's events.
bool WaitUntil(MessageQueue::Time due) {
    if (due == MessageQueue::kNever) {
        page::Wait(-1.0);
        return true;
    }
    // Whole milliseconds, rounded up: a timer wakes the page no earlier than due. A timer that
    // fell due meanwhile waits for nothing (a negative wait would be endless).
    const std::chrono::duration<double, std::milli> wait = due - Now();
    page::Wait(std::max(0.0, std::ceil(wait.count())));
    return true;
}

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    return window_tree::GetMessageFrom(
        message, [] { web::TakePageEvents(); },
        [](MessageQueue::Time due) { return web::WaitUntil(due); });
}

}  // namespace web
