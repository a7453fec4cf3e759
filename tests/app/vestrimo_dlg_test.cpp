// The main dialog on the headless backend: its frames, its icon while minimised and its
// behaviour when the rendering context cannot be made. The virtual clock runs the timer, so
// every run is exact and fast.
#include "app/vestrimo_dlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "engine/render_engine.h"
#include "platform/headless/headless_control.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// These tests run the real dialog modally and steer it from inside its own message loop. Run()
// installs an observer that passes each message to the test's callback, which counts timer
// messages, records what it needs and finally posts Escape to end the dialog. The results are
// checked once Run() has returned. Backend, engine and angle are shared by all the tests, so
// set-up and teardown put them back.
class VestrimoDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        // Each frame adds one degree, so from 0 the angle also tells how many frames ran to their
        // end.
        g_angle = 0.0f;
    }
    void TearDown() override {
        // Each run sets the demonstration up anew on the one engine.
        g_engine.Release();
        headless::Reset();
    }

    // Runs the dialog modally; `onMessage` sees each message before the dialog handles it.
    // A run that goes on too long is ended, and fails the test.
    INT_PTR Run(const std::function<void(CVestrimoDlg& dlg, const MSG& message)>& onMessage) {
        CVestrimoDlg dlg;
        int messages = 0;
        headless::SetMessageObserver([&](const MSG& message) {
            // Equality rather than a lower bound, so that an overlong run is reported and ended
            // just once. The result -2 cannot be mistaken for IDCANCEL.
            if (++messages == 10000) {
                ADD_FAILURE() << "the dialog did not end";
                dlg.EndDialog(-2);
            }
            onMessage(dlg, message);
        });
        // Blocks until the dialog ends; the callbacks all run inside this call.
        const INT_PTR result = dlg.DoModal();
        // The observer refers to locals of this function, so it must be gone before they are.
        headless::SetMessageObserver(nullptr);
        return result;
    }

    // Posted rather than sent, so the key passes through the message loop and waits behind
    // messages posted earlier.
    static void PressEscape(CVestrimoDlg& dlg) { dlg.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0); }
};

TEST_F(VestrimoDlgTest, EveryTimerMessageDrawsAFrameWhateverItsId) {
    std::vector<WPARAM> timerIds;
    std::vector<std::pair<int, int>> presented;
    headless::SetPresentObserver([&](HWND, const headless::Picture& picture) {
        presented.emplace_back(picture.width, picture.height);
    });
    const INT_PTR result = Run([&](CVestrimoDlg& dlg, const MSG& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        timerIds.push_back(message.wParam);
        // Only the first timer message posts more, or each would breed others. Ids 7 and 0 are
        // queued ahead of Escape, so exactly three frames are drawn before the dialog closes.
        if (timerIds.size() == 1) {
            dlg.PostMessage(WM_TIMER, 7, 0);
            dlg.PostMessage(WM_TIMER, 0, 0);
            PressEscape(dlg);
        }
    });

    EXPECT_EQ(result, IDCANCEL);
    EXPECT_THAT(timerIds, ElementsAre(ID_FRAME_TIMER, 7u, 0u));
    EXPECT_EQ(g_angle, 3.0f);
    // Three frames on a surface of the host control's size: 500 x 344 dialog units at 96 DPI.
    const std::pair<int, int> hostSize{750, 559};
    EXPECT_THAT(presented, ElementsAre(hostSize, hostSize, hostSize));
}

TEST_F(VestrimoDlgTest, TimerRunsEvery40Milliseconds) {
    std::vector<std::uint64_t> times;
    Run([&](CVestrimoDlg& dlg, const MSG& message) {
        if (message.message == WM_TIMER && message.wParam == ID_FRAME_TIMER) {
            // The virtual clock makes the time of each message exact, so the gaps can be compared
            // for equality.
            times.push_back(headless::Milliseconds());
            if (times.size() == 4) {
                PressEscape(dlg);
            }
        }
    });
    ASSERT_EQ(times.size(), 4u);
    // Starts at 1 because each time is compared with the one before: four times give three gaps.
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_EQ(times[i] - times[i - 1], 40u) << "between frames " << i << " and " << i + 1;
    }
}

// Makes a different step of creating the context fail in each round; the dialog must go on
// handling its timer and print nothing.
TEST_F(VestrimoDlgTest, FailedCreateStillRunsEveryFrameSilently) {
    const headless::Fault faults[] = {headless::Fault::GetDC, headless::Fault::SetPixelFormat,
                                      headless::Fault::wglCreateContext,
                                      headless::Fault::wglMakeCurrent};
    for (const headless::Fault fault : faults) {
        SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)));
        // SetUp() runs once per test, not per fault, so each round starts by clearing backend,
        // engine and angle itself.
        headless::Reset();
        g_engine.Release();
        g_angle = 0.0f;
        headless::InjectFault(fault);
        int frames = 0;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const INT_PTR result = Run([&](CVestrimoDlg& dlg, const MSG& message) {
            // The counter moves only for timer messages, because && skips the increment for
            // others.
            if (message.message == WM_TIMER && ++frames == 5) {
                PressEscape(dlg);
            }
        });
        // Both captures end before the checks, so that a failure's own message reaches the real
        // output.
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(frames, 5);
        EXPECT_EQ(g_angle, 5.0f) << "every frame ran to its end";
        EXPECT_THAT(out, IsEmpty());
        EXPECT_THAT(err, IsEmpty());
    }
}

// The width of 30 tells truncation from rounding down: (30 - 32 + 1) / 2 is -1 / 2, which gives 0
// and not -1. At 29 it is -2 / 2 = -1, so the icon starts outside the client area, and at 36 it is
// 5 / 2 = 2.
TEST_F(VestrimoDlgTest, MinimisedPaintCentresTheIconInTheClientArea) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool minimized;
        // The DrawIcon calls expected in the log, none when the dialog is not minimised.
        std::vector<std::string> drawn;
    };
    // A 32 x 32 icon at 96 DPI; (width - 32 + 1) / 2 truncates toward zero.
    const Case cases[] = {
        {"36 x 36", 36, 36, true, {"DrawIcon(2, 2)"}},
        {"2 pixels narrower than the icon", 30, 36, true, {"DrawIcon(0, 2)"}},
        {"3 pixels narrower than the icon", 29, 36, true, {"DrawIcon(-1, 2)"}},
        {"3 pixels lower than the icon", 36, 29, true, {"DrawIcon(2, -1)"}},
        {"not minimised", 36, 36, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Reset();
        g_engine.Release();
        int frames = 0;
        std::vector<std::string> calls;
        Run([&](CVestrimoDlg& dlg, const MSG& message) {
            if (message.message != WM_TIMER) {
                return;
            }
            ++frames;
            // The window changes in the first frame and the log is read in the second, which
            // leaves the paint between them.
            if (frames == 1) {
                headless::ResizeWindow(dlg.m_hWnd, c.width, c.height);
                // Logging starts after the resize, so calls made during it are left out.
                headless::StartCallLog();
                headless::Minimize(dlg.m_hWnd, c.minimized);
            } else if (frames == 2) {
                // The paint of the change came before this frame.
                calls = headless::StopCallLog();
                PressEscape(dlg);
            }
        });
        // The log holds other calls too; comparing the whole filtered list also checks that the
        // icon is drawn only once.
        std::vector<std::string> drawn;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(drawn),
                     [](const std::string& call) { return call.starts_with("DrawIcon"); });
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(VestrimoDlgTest, WindowCarriesTheApplicationIcon) {
    // The comparisons at the end rest on this load giving the same handle as the dialog's own.
    const HICON appIcon = LoadIcon(nullptr, MAKEINTRESOURCE(IDR_APP_ICON));
    ASSERT_NE(appIcon, nullptr);
    LRESULT dragIcon = 0;
    LRESULT bigIcon = 0;
    LRESULT smallIcon = 0;
    Run([&](CVestrimoDlg& dlg, const MSG& message) {
        if (message.message == WM_TIMER) {
            // Sent, not posted, because the answer is needed here.
            dragIcon = dlg.SendMessage(WM_QUERYDRAGICON);
            // Setting an icon answers the one it replaces.
            bigIcon = dlg.SendMessage(WM_SETICON, ICON_BIG, 0);
            smallIcon = dlg.SendMessage(WM_SETICON, ICON_SMALL, 0);
            // Ends the run in the same step, as the dialog has just given up its icons.
            PressEscape(dlg);
        }
    });
    EXPECT_EQ(dragIcon, reinterpret_cast<LRESULT>(appIcon));
    EXPECT_EQ(bigIcon, reinterpret_cast<LRESULT>(appIcon));
    EXPECT_EQ(smallIcon, reinterpret_cast<LRESULT>(appIcon));
}

}  // namespace
