// Message order and timer bookkeeping shared by the backends; see message_queue.h.
#include "platform/common/message_queue.h"

#include <algorithm>

namespace {

// Keeps posted messages, a quit flag, windows to paint and timers apart, and Take hands out one
// message per call, trying them in that order. Taking a posted message or the quit removes it, but
// a window stays listed for painting until Validate or ForgetWindow drops it. Timers get their
// turn only when nothing else waits; MarkDueTimers then turns due times that have passed into
// pending flags. No clock is read here, so callers must pass times from one and the same clock.
MSG MakeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}

}  // namespace

void MessageQueue::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    posted_.push_back(MakeMessage(window, message, wParam, lParam));
}

void MessageQueue::PostQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void MessageQueue::Invalidate(HWND window) {
    if (std::find(needsPaint_.begin(), needsPaint_.end(), window) == needsPaint_.end()) {
        needsPaint_.push_back(window);
    }
}

void MessageQueue::Validate(HWND window) {
    std::erase(needsPaint_, window);
}

void MessageQueue::SetTimer(HWND window, UINT_PTR id, UINT elapse, Time now) {
    // The lower bound also keeps the period above zero, which the division in MarkDueTimers needs.
    const Time period = std::chrono::milliseconds(std::max(elapse, kMinimumElapse));
    for (Timer& timer : timers_) {
        if (timer.window == window && timer.id == id) {
            timer.period = period;
            timer.due = now + period;
            // A tick still pending from before the restart is dropped.
            timer.pending = false;
            return;
        }
    }
    timers_.push_back(Timer{window, id, period, now + period, false});
}

bool MessageQueue::KillTimer(HWND window, UINT_PTR id) {
    return std::erase_if(timers_, [&](const Timer& timer) {
               return timer.window == window && timer.id == id;
           }) > 0;
}

void MessageQueue::ForgetWindow(HWND window) {
    std::erase_if(posted_, [&](const MSG& msg) { return msg.hwnd == window; });
    std::erase(needsPaint_, window);
    std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
}

void MessageQueue::MarkDueTimers(Time now) {
    for (Timer& timer : timers_) {
        if (timer.pending || now < timer.due) {
            continue;
        }
        timer.pending = true;
        // Due times stay on the grid of the start; the ones a stall missed are skipped.
        const auto missed = (now - timer.due) / timer.period;
        // With due 100 ms, period 50 ms and now 230 ms, missed is 2 and due becomes 250 ms: one
        // WM_TIMER stands for the ticks at 100, 150 and 200.
        timer.due += (missed + 1) * timer.period;
    }
}

bool MessageQueue::Take(Time now, MSG* message) {
    if (!posted_.empty()) {
        *message = posted_.front();
        posted_.pop_front();
        return true;
    }
    if (quitRequested_) {
        quitRequested_ = false;
        *message = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode_), 0);
        return true;
    }
    if (!needsPaint_.empty()) {
        *message = MakeMessage(needsPaint_.front(), WM_PAINT, 0, 0);
        return true;
    }
    MarkDueTimers(now);
    for (Timer& timer : timers_) {
        if (timer.pending) {
            timer.pending = false;
            *message = MakeMessage(timer.window, WM_TIMER, timer.id, 0);
            return true;
        }
    }
    return false;
}

MessageQueue::Time MessageQueue::NextDue(Time now) const {
    Time next = kNever;
    for (const Timer& timer : timers_) {
        // A pending timer's due time has already moved on to a later tick, so using it would let
        // the caller sleep with a message ready.
        next = std::min(next, timer.pending ? now : timer.due);
    }
    return next;
}
