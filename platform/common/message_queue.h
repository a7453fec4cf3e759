// The window-system-independent half of a backend's message queue: posted messages, the quit
// request, windows waiting for WM_PAINT and timers with Windows' semantics. A backend feeds it
// the time of its own clock and the events of its window system, and does its own waiting.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/windows_api/winuser.h"

class MessageQueue {
public:
    // A point in time on the backend's clock (any epoch, steady).
    using Time = std::chrono::nanoseconds;
    static constexpr Time kNever = Time::max();
    // Windows raises shorter periods to this.
    static constexpr UINT kMinimumElapse = 10;

    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int exitCode);

    void Invalidate(HWND window);
    void Validate(HWND window);

    // Starts or restarts the timer (window, id); the first WM_TIMER is due at now + elapse.
    void SetTimer(HWND window, UINT_PTR id, UINT elapse, Time now);
    // False if there was no such timer.
    bool KillTimer(HWND window, UINT_PTR id);

    // Drops everything that waits for the window: its posted messages, paint and timers.
    void ForgetWindow(HWND window);

    // Takes the next message ready at `now`: posted messages, then WM_QUIT, then WM_PAINT,
    // then WM_TIMER. Returns false when nothing is ready; the caller waits until NextDue()
    // or an event of its window system, whichever comes first.
    bool Take(Time now, MSG* message);

    // When the earliest timer falls due; `now` for a timer already pending, kNever without
    // timers.
    Time NextDue(Time now) const;

    bool HasPosted() const { return !posted_.empty() || quitRequested_; }

private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        Time period;
        Time due;
        bool pending;
    };

    void MarkDueTimers(Time now);

    std::deque<MSG> posted_;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::vector<HWND> needsPaint_;
    std::vector<Timer> timers_;
};
