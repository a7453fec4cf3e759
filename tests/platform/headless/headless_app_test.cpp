// The Vestrimo application and dialog on the headless backend: a few frames on the virtual
// clock, read back as the window would show them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/win_app.h"
#include "platform/backend.h"
#include "platform/headless/headless_control.h"

namespace {

using ::testing::ElementsAre;

std::vector<int> PixelAt(const headless::Picture& picture, int x, int y) {
    const std::uint8_t* p = picture.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The application runs once per process: its scene is set up once and never released.
TEST(HeadlessAppTest, DialogDrawsAFrameEvery40VirtualMilliseconds) {
    std::vector<headless::Picture> pictures;
    std::vector<std::uint64_t> times;
    HWND host = nullptr;
    headless::SetPresentObserver([&](HWND window, const headless::Picture& picture) {
        host = window;
        pictures.push_back(picture);
        times.push_back(headless::Milliseconds());
        if (pictures.size() == 4) {
            PostMessage(headless::TopLevelOf(window), WM_CLOSE, 0, 0);
        }
    });
    char name[] = "vestrimo";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    headless::SetPresentObserver(nullptr);

    EXPECT_FALSE(IsWindow(host)) << "closing ends the dialog";
    EXPECT_THAT(times, ElementsAre(40u, 80u, 120u, 160u));
    ASSERT_EQ(pictures.size(), 4u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const headless::Picture& picture = pictures[i];
        // The host control: 500 by 344 dialog units at 96 DPI.
        ASSERT_EQ(picture.width, 750);
        ASSERT_EQ(picture.height, 559);
        // The first frame is cleared before the scene hands its colour over: opaque black.
        const std::vector<int> background =
            i == 0 ? std::vector<int>{0, 0, 0, 255} : std::vector<int>{0, 0, 153, 255};
        for (auto [x, y] : {std::pair{0, 0}, {749, 0}, {0, 558}, {749, 558}}) {
            EXPECT_EQ(PixelAt(picture, x, y), background) << x << ", " << y;
        }
    }
    EXPECT_NE(pictures[2].rgba, pictures[3].rgba) << "the cube turns from frame to frame";
}

}  // namespace
