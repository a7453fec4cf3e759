// The window tree over hooks of the test's own: what a backend sees of it (the order of its
// hooks, the geometry where it places its one top-level window itself, the wait in GetMessage).
#include "platform/common/window_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {

using std::chrono::milliseconds;

// Exercises the window tree through a fake backend whose hooks write what they are told into one
// shared Record. SetUp resets the tree, installs kHooks and empties the Record; a test then
// creates dialogs from a template and checks the logged events, rectangles or messages.
// TakeMessage runs the tree's message loop step with PumpEvents as the source of input and Wait as
// the clock, so time moves only when the tree asks to wait. Tests that need other hooks copy
// kHooks, change the copy and put kHooks back at the end.
struct Record {
    std::vector<std::string> events;
    MessageQueue::Time now{0};
    std::vector<MessageQueue::Time> waits;
    // Key presses that the next PumpEvents turns into messages.
    int pendingKeys = 0;
};

// The hooks capture nothing, so they reach the record through this function's static object.
Record& Seen() {
    static Record record;
    return record;
}

// The control in kItems has an empty title, so it appears in the log by its id, as "7".
std::string Name(HWND window) {
    return window->title.empty() ? std::to_string(window->id) : window->title;
}

// Hooks not set here keep their defaults; later tests fill some of them in on a copy.
constexpr window_tree::Hooks kHooks{
    .now = [] { return Seen().now; },
    .topLevelCreated = [](HWND window) { Seen().events.push_back("shown " + Name(window)); },
    .windowDestroyed =
        [](HWND window) {
            // Reads the parent's title, so a parent must still be linked and alive when a child's
            // hook runs.
            Seen().events.push_back(
                "destroyed " + Name(window) +
                (window->parent != nullptr ? " in " + Name(window->parent) : ""));
        },
    .placesTopLevels = false,
};

void PumpEvents() {
    // Counts down to 0, so a later pump posts nothing unless a test sets the count again.
    for (; Seen().pendingKeys > 0; --Seen().pendingKeys) {
        window_tree::Queue().Post(window_tree::NewestTopLevel(), WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

// A clock that jumps to the next timer; nothing can come without one.
bool Wait(MessageQueue::Time due) {
    // Logged before the kNever check, so a wait that gives up is recorded too.
    Seen().waits.push_back(due);
    if (due == MessageQueue::kNever) {
        return false;
    }
    Seen().now = due;
    return true;
}

BOOL TakeMessage(MSG* msg) {
    return window_tree::GetMessageFrom(msg, PumpEvents, Wait);
}

LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        Seen().events.push_back("init " + Name(window));
    }
    // The default handling has to run for WM_PAINT as well: it validates the window, without which
    // the same paint would be handed out again.
    return window_tree::DefWindowProc(window, message, wParam, lParam);
}

// 40 x 20 dialog units at 30, 10; one control of 10 x 8 at 4, 2.
const DialogItemTemplate kItems[] = {{WS_CHILD | WS_VISIBLE, 0, 4, 2, 10, 8, 7, "Static", ""}};
DialogTemplate Dialog(const char* caption) {
    return DialogTemplate{
        WS_POPUP | WS_VISIBLE, 0,       30,      10, 40,     20, caption, 8, 400, 0, 0,
        "MS Shell Dlg",        nullptr, nullptr, 0,  kItems, 1};
}

class WindowTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_tree::Reset();
        window_tree::Use(kHooks);
        // Cleared last, so anything the hooks log during Reset does not reach the test.
        Seen() = Record{};
    }
    void TearDown() override { window_tree::Reset(); }
};

TEST_F(WindowTreeTest, TopLevelWindowsSitAtTheSurfacesOriginWhereTheBackendPlacesThem) {
    const DialogTemplate owner = Dialog("owner");
    const DialogTemplate owned = Dialog("owned");
    HWND first = window_tree::CreateDialogFromTemplate(&owner, nullptr, Proc, 0);
    HWND second = window_tree::CreateDialogFromTemplate(&owned, first, Proc, 0);
    ASSERT_NE(second, nullptr);
    // The backend hears of a window before the dialog procedure gets WM_INITDIALOG. An owned
    // dialog is still a top-level window, so it is reported in the same way.
    EXPECT_EQ(Seen().events,
              (std::vector<std::string>{"shown owner", "init owner", "shown owned", "init owned"}));
    EXPECT_EQ(window_tree::NewestTopLevel(), second);

    RECT rect{};
    ASSERT_TRUE(window_tree::GetWindowRect(second, &rect));
    // The template asks for 30, 10, but with placesTopLevels false the origin stays at 0, 0. The
    // size is 40*6/4 = 60 by 20*13/8 = 32.5, rounded to 33.
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{0, 0, 60, 33}));
    // 4, 2 and 10 x 8 dialog units at 6 x 13 pixels to 4 x 8 units.
    ASSERT_TRUE(window_tree::GetWindowRect(window_tree::GetDlgItem(second, 7), &rect));
    // Left is 4*6/4 = 6 and top 2*13/8 = 3.25, rounded to 3. The size of 15 by 13 then gives 21
    // and 16.
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<LONG>{6, 3, 21, 16}));
}

TEST_F(WindowTreeTest, DestroyTellsTheBackendChildrenFirstWhileTheyAreStillLinked) {
    const DialogTemplate t = Dialog("dialog");
    HWND dialog = window_tree::CreateDialogFromTemplate(&t, nullptr, Proc, 0);
    HWND control = window_tree::GetDlgItem(dialog, 7);
    // Drops the events of the creation, leaving those of the destruction.
    Seen().events.clear();
    ASSERT_TRUE(window_tree::DestroyWindow(dialog));
    EXPECT_EQ(Seen().events,
              (std::vector<std::string>{"destroyed 7 in dialog", "destroyed dialog"}));
    EXPECT_FALSE(window_tree::IsWindow(control));
    EXPECT_EQ(window_tree::NewestTopLevel(), nullptr);
    // A second call with the same handle is refused, as the window is no longer in the tree.
    EXPECT_FALSE(window_tree::DestroyWindow(dialog));
}

TEST_F(WindowTreeTest, GetMessagePumpsThenTakesThenWaitsUntilNothingCanCome) {
    const DialogTemplate t = Dialog("dialog");
    HWND dialog = window_tree::CreateDialogFromTemplate(&t, nullptr, Proc, 0);
    ASSERT_EQ(window_tree::SetTimer(dialog, 1, 40, nullptr), 1u);
    Seen().pendingKeys = 1;
    MSG msg{};

    // The key is posted by the pump inside this same call, so pumping comes before taking, and a
    // posted message goes ahead of the new window's first paint.
    ASSERT_EQ(TakeMessage(&msg), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
    ASSERT_EQ(TakeMessage(&msg), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    // Dispatching lets Proc validate the window; otherwise the next call would return WM_PAINT
    // again and never reach the timer.
    window_tree::DispatchMessage(&msg);
    ASSERT_EQ(TakeMessage(&msg), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.time, 40u);
    // One entry shows that the key and the paint were returned without waiting. The third call
    // found nothing ready, waited for 40 and so moved the clock there.
    EXPECT_EQ(Seen().waits, std::vector<MessageQueue::Time>{milliseconds(40)});

    window_tree::KillTimer(dialog, 1);
    // With the timer gone the due time is kNever, Wait returns false and the result is -1, not the
    // 0 that stands for WM_QUIT.
    EXPECT_EQ(TakeMessage(&msg), -1);
    EXPECT_EQ(Seen().waits.back(), MessageQueue::kNever);
}

// A backend at another DPI (a Wayland output at scale 2 or 1.5) gets every window and icon
// metric scaled as a DPI-aware dialog on Windows: the base units first, then the template.
TEST_F(WindowTreeTest, GeometryAndIconMetricsFollowTheBackendsDpi) {
    struct Case {
        int dpi;
        LONG baseUnits;
        std::vector<LONG> control;
        int icon;
    };
    // Base units hold the width in the low word and the height in the high word. At 144 DPI they
    // are 6*1.5 = 9 and 13*1.5 = 19.5, rounded to 20. The control then starts at 4*9/4 = 9 and
    // 2*20/8 = 5, and its width 10*9/4 = 22.5 rounds to 23, so its right edge is 32.
    const Case cases[] = {
        {96, 6 | (13 << 16), {6, 3, 21, 16}, 32},
        {144, 9 | (20 << 16), {9, 5, 32, 25}, 48},
        {192, 12 | (26 << 16), {12, 7, 42, 33}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("DPI " + std::to_string(c.dpi));
        // Static so that the hook can read it without a capture. The initializer runs only once,
        // hence the separate assignment for each case.
        static int dpi = 0;
        dpi = c.dpi;
        static window_tree::Hooks hooks;
        hooks = kHooks;
        hooks.dpi = [] { return dpi; };
        window_tree::Use(hooks);
        EXPECT_EQ(window_tree::GetDialogBaseUnits(), c.baseUnits);
        EXPECT_EQ(window_tree::GetSystemMetrics(SM_CXICON), c.icon);
        const DialogTemplate dialog = Dialog("scaled");
        HWND window = window_tree::CreateDialogFromTemplate(&dialog, nullptr, Proc, 0);
        RECT rect{};
        ASSERT_TRUE(window_tree::GetWindowRect(window_tree::GetDlgItem(window, 7), &rect));
        EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), c.control);
        // Each case destroys its window and restores the hooks, so the next DPI starts from an
        // empty tree.
        window_tree::DestroyWindow(window);
        window_tree::Use(kHooks);
    }
}

// The hooks of a window system whose windows are its own (X11): the dialog is shown only after
// WM_INITDIALOG, its rectangle is the server's, and an invalidation that asks for erasing
// erases once, at the next BeginPaint (DefWindowProc's of WM_PAINT too).
TEST_F(WindowTreeTest, NativeWindowsAreShownAfterInitPlacedByTheSystemAndErasedOnce) {
    static window_tree::Hooks hooks;
    hooks = kHooks;
    hooks.topLevelShown = [](HWND window) { Seen().events.push_back("mapped " + Name(window)); };
    hooks.windowRect = [](HWND window, RECT* rect) {
        *rect = RECT{100, 200, 100 + window->width, 200 + window->height};
        // True only for a top-level window. For the control it returns false, and the tree's own
        // 6, 3 is used although the hook has already written to rect.
        return window->parent == nullptr;
    };
    hooks.eraseBackground = [](HWND window) { Seen().events.push_back("erased " + Name(window)); };
    window_tree::Use(hooks);
    const DialogTemplate t = Dialog("dialog");
    HWND dialog = window_tree::CreateDialogFromTemplate(&t, nullptr, Proc, 0);
    // Unlike topLevelCreated, topLevelShown runs after WM_INITDIALOG, so the dialog can be filled
    // in before it appears.
    EXPECT_EQ(Seen().events,
              (std::vector<std::string>{"shown dialog", "init dialog", "mapped dialog"}));
    RECT rect{};
    ASSERT_TRUE(window_tree::GetWindowRect(dialog, &rect));
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top}), (std::vector<LONG>{100, 200}));
    ASSERT_TRUE(window_tree::GetWindowRect(window_tree::GetDlgItem(dialog, 7), &rect));
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top}), (std::vector<LONG>{6, 3}));

    Seen().events.clear();
    // The new dialog still has its first erase pending, and the default WM_PAINT handling uses it
    // up. The BeginPaint that follows finds nothing to erase, and the invalidation with FALSE asks
    // for none, so the last BeginPaint adds no event either.
    window_tree::SendMessage(dialog, WM_PAINT, 0, 0);
    PAINTSTRUCT paint{};
    window_tree::BeginPaint(dialog, &paint);
    window_tree::InvalidateRect(dialog, nullptr, FALSE);
    window_tree::BeginPaint(dialog, &paint);
    EXPECT_EQ(Seen().events, std::vector<std::string>{"erased dialog"});
    window_tree::Use(kHooks);
}

}  // namespace
