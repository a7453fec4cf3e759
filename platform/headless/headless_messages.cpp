// The virtual clock of the headless backend and its GetMessage. When nothing is ready, it
// moves the clock straight to the next due timer instead of sleeping, so a run of N frames
// takes no longer than drawing them and comes out the same every time.
#include <chrono>

#include "platform/backend.h"
#include "platform/headless/headless_control.h"
#include "platform/headless/headless_internal.h"

namespace {

struct Messages {
    MessageQueue::Time now{0};
    std::function<void(const MSG&)> observer;
};

Messages& State() {
    static Messages messages;
    return messages;
}

}  // namespace

namespace headless::detail {

MessageQueue::Time Now() {
    return State().now;
}

// Nothing arrives from outside, so when nothing is queued and no timer runs, nothing ever
// will: that ends the loop like a lost display.
bool WaitUntil(MessageQueue::Time due) {
    if (due == MessageQueue::kNever) {
        return false;
    }
    State().now = due;
    return true;
}

void MessageTaken(const MSG& message) {
    if (State().observer) {
        State().observer(message);
    }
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

namespace headless {

BOOL GetMessage(MSG* message, HWND, UINT, UINT) {
    return window_tree::GetMessageFrom(
        message, [] {}, [](MessageQueue::Time due) { return headless::detail::WaitUntil(due); });
}

}  // namespace headless
