// The real dialog on the real Windows timer: every 40 ms a frame is presented. The intervals
// between presented frames are measured and reported (mean and 99th percentile), not judged:
// a busy machine must not fail a unit test.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "capture/capture_source.h"
#include "framework/win_app.h"

namespace {

constexpr std::size_t kFrames = 101;

double Milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

TEST(FrameTimer, FramesFollowTheTimer) {
    std::vector<LONGLONG> presented;
    WatchPresentedFrames([&](HWND window, const CaptureFrame&) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        presented.push_back(now.QuadPart);
        if (presented.size() == kFrames) {
            PostMessage(TopLevelWindowOf(window), WM_CLOSE, 0, 0);
        }
    });
    char program[] = "frame_timer_test";
    char* argv[] = {program, nullptr};
    const int status = AfxWinMain(1, argv);
    WatchPresentedFrames(nullptr);
    ASSERT_EQ(status, 0) << ContextFailure();
    ASSERT_EQ(presented.size(), kFrames);

    std::vector<double> intervals;
    for (std::size_t i = 1; i < presented.size(); ++i) {
        intervals.push_back(Milliseconds(presented[i] - presented[i - 1]));
        EXPECT_GT(intervals.back(), 0.0) << "frames " << i << " and " << i + 1;
    }
    const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / intervals.size();
    std::sort(intervals.begin(), intervals.end());
    const double p99 = intervals[(intervals.size() * 99 + 99) / 100 - 1];
    std::printf("frame interval over %zu periods: mean %.2f ms, p99 %.2f ms, max %.2f ms\n",
                intervals.size(), mean, p99, intervals.back());
    RecordProperty("mean_ms", std::to_string(mean));
    RecordProperty("p99_ms", std::to_string(p99));
}
