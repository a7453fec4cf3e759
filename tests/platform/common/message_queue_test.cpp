// The message order and the timer semantics the backends share: what GetMessage hands out
// at a given time, with the clock driven by hand.
#include "platform/common/message_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Time = MessageQueue::Time;

// Drives a MessageQueue with made-up window handles and explicit times, so no real window or clock
// is involved. Each test fills its own queue, then takes messages at chosen times, one by one with
// Take or all at once through Drain. The expected order is posted messages, quit, paint, then
// timers. Paint requests and timers are states rather than queued entries: a paint repeats until
// validated, and missed timer periods merge into one message.
HWND Window(int n) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1000 * n));
}

// Everything ready at `now`, as (message, wParam) pairs; stops at the first repeated WM_PAINT.
std::vector<std::pair<UINT, WPARAM>> Drain(MessageQueue& queue, Time now) {
    std::vector<std::pair<UINT, WPARAM>> taken;
    MSG msg;
    while (queue.Take(now, &msg)) {
        taken.emplace_back(msg.message, msg.wParam);
        // Taking a WM_PAINT does not clear it, so without Validate this loop would never end.
        if (msg.message == WM_PAINT) {
            queue.Validate(msg.hwnd);
        }
    }
    return taken;
}

TEST(MessageQueueTest, PostedThenQuitThenPaintThenTimer) {
    MessageQueue queue;
    // The timer, the paint request and the quit are set up before the posts, the reverse of the
    // expected order, so the result shows priority and not call order. The two posts keep their
    // own order. The timer is due at exactly 40, the time passed to Drain.
    queue.SetTimer(Window(1), 101, 40, Time{0});
    queue.Invalidate(Window(1));
    queue.PostQuit(3);
    queue.Post(Window(1), WM_USER, 7, 0);
    queue.Post(Window(1), WM_KEYDOWN, VK_ESCAPE, 0);

    const std::vector<std::pair<UINT, WPARAM>> expected{
        {WM_USER, 7}, {WM_KEYDOWN, VK_ESCAPE}, {WM_QUIT, 3}, {WM_PAINT, 0}, {WM_TIMER, 101}};
    EXPECT_EQ(Drain(queue, milliseconds(40)), expected);
}

TEST(MessageQueueTest, PaintRepeatsUntilValidated) {
    MessageQueue queue;
    queue.Invalidate(Window(1));
    // A second request for the same window merges with the first: one Validate below clears both.
    queue.Invalidate(Window(1));
    MSG msg;
    ASSERT_TRUE(queue.Take(Time{0}, &msg));
    ASSERT_TRUE(queue.Take(Time{0}, &msg));
    EXPECT_EQ(msg.message, WM_PAINT);
    EXPECT_EQ(msg.hwnd, Window(1));
    queue.Validate(Window(1));
    EXPECT_FALSE(queue.Take(Time{0}, &msg));
}

TEST(MessageQueueTest, TimerFollowsItsGridWithoutBacklog) {
    MessageQueue queue;
    const Time start = milliseconds(5);
    queue.SetTimer(Window(1), 101, 40, start);
    EXPECT_EQ(queue.NextDue(start), milliseconds(45));

    struct Step {
        const char* name;
        Time now;
        int timers;
        Time nextDue;
    };
    // The steps share one queue, so their order matters. The grid is 5 + 40k: 45, 85, 125 and so
    // on. The message due at 85 but taken at 115 is followed by 125, not 155. At 330 the points
    // from 125 to 325 have passed, yet one message comes out and the next is due at 365.
    const Step steps[] = {
        {"not yet due", milliseconds(44), 0, milliseconds(45)},
        {"due", milliseconds(45), 1, milliseconds(85)},
        {"late by 30 ms keeps the grid", milliseconds(115), 1, milliseconds(125)},
        {"stall over five periods gives one", milliseconds(330), 1, milliseconds(365)},
        {"next on the grid", milliseconds(365), 1, milliseconds(405)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(static_cast<int>(Drain(queue, step.now).size()), step.timers);
        EXPECT_EQ(queue.NextDue(step.now), step.nextDue);
    }
}

TEST(MessageQueueTest, AtMostOneTimerPendingBehindPostedMessages) {
    MessageQueue queue;
    queue.SetTimer(Window(1), 101, 40, Time{0});
    MSG msg;
    // Busy with posted messages while three periods pass: one WM_TIMER afterwards, no more.
    for (int i = 0; i < 3; ++i) {
        // The timer is due at 40, 80 and 120, but the posted message goes first each time.
        queue.Post(Window(1), WM_USER, 0, 0);
        ASSERT_TRUE(queue.Take(milliseconds(40 * (i + 1)), &msg));
        EXPECT_EQ(msg.message, WM_USER);
    }
    EXPECT_EQ(Drain(queue, milliseconds(130)),
              (std::vector<std::pair<UINT, WPARAM>>{{WM_TIMER, 101}}));
}

TEST(MessageQueueTest, SetTimerRestartsKillTimerStops) {
    MessageQueue queue;
    queue.SetTimer(Window(1), 101, 40, Time{0});
    queue.SetTimer(Window(1), 101, 0, milliseconds(30));
    EXPECT_EQ(queue.NextDue(milliseconds(30)), milliseconds(40)) << "restarted, raised to 10 ms";

    queue.SetTimer(Window(2), 7, 20, Time{0});
    MSG msg;
    ASSERT_TRUE(queue.Take(milliseconds(40), &msg));  // marks both due, hands out one
    // Which of the two due timers comes out first is left open, so the remaining one is worked out
    // from the message.
    const HWND other = msg.hwnd == Window(1) ? Window(2) : Window(1);
    const UINT_PTR otherId = other == Window(1) ? 101 : 7;
    EXPECT_TRUE(queue.KillTimer(other, otherId)) << "drops its pending WM_TIMER too";
    EXPECT_FALSE(queue.Take(milliseconds(40), &msg));
    // The timer is already gone, so a second call reports false, as does the next one for a window
    // that never had a timer.
    EXPECT_FALSE(queue.KillTimer(other, otherId));
    EXPECT_FALSE(queue.KillTimer(Window(3), 101));
}

TEST(MessageQueueTest, ForgetWindowDropsWhatWaitsForIt) {
    MessageQueue queue;
    queue.Post(Window(1), WM_USER, 1, 0);
    queue.Post(Window(2), WM_USER, 2, 0);
    queue.Invalidate(Window(1));
    queue.SetTimer(Window(1), 101, 40, Time{0});
    queue.ForgetWindow(Window(1));
    // 1000 is far past the timer's first due time of 40, so the missing WM_TIMER means the timer
    // itself is gone and not merely waiting.
    EXPECT_EQ(Drain(queue, milliseconds(1000)),
              (std::vector<std::pair<UINT, WPARAM>>{{WM_USER, 2}}));
    EXPECT_EQ(queue.NextDue(milliseconds(1000)), MessageQueue::kNever);
}

}  // namespace
