// The headless backend: dialog geometry at 96 DPI, the message loop on the virtual clock, pixel
// formats that honour the descriptor, and the pictures SwapBuffers publishes.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_control.h"

namespace {

using ::testing::ElementsAre;

// These tests drive a fake Win32 window system through the ordinary calls: they create windows,
// pump messages and draw with OpenGL, then compare results with exact values. The dialog tests
// share two constant templates and one recording window procedure, which appends the messages it
// knows to the global g_seen; a test that reads that log clears it first. The message tests fetch
// with GetMessage, and only what they pass on to DispatchMessage reaches the procedure. The
// drawing tests need a fixed order: window, device context, pixel format, context, current
// context, and only then OpenGL calls or SwapBuffers.
class HeadlessTest : public ::testing::Test {
protected:
    // Some tests compare absolute clock readings and message sequences, so leftovers from a
    // previous test would break them. Resetting again in TearDown leaves nothing behind even when
    // an ASSERT ends a test early.
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

// What a test window procedure saw.
std::vector<std::string> g_seen;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The first number is 1 when wParam is the handle of control 1000, which also shows that
        // the control exists before the dialog is told to initialise. The second is the creation
        // parameter, so passing 42 gives "WM_INITDIALOG 1 42".
        g_seen.push_back(
            "WM_INITDIALOG " +
            std::to_string(GetDlgItem(window, 1000) == reinterpret_cast<HWND>(wParam)) + " " +
            std::to_string(lParam));
    } else if (message == WM_TIMER) {
        g_seen.push_back("WM_TIMER " + std::to_string(wParam));
    } else if (message == WM_DESTROY) {
        g_seen.push_back("WM_DESTROY");
    } else if (message == WM_USER) {
        g_seen.push_back("WM_USER");
    }
    // Everything is passed on, recorded or not. The tests rely on this: the default processing
    // validates a WM_PAINT and destroys the window on WM_CLOSE.
    return DefWindowProc(window, message, wParam, lParam);
}

const DialogItemTemplate kHost = {
    WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 7, 7, 500, 344, 1000, "Static", ""};
// The final two values are the item array and its length and must agree. A copy of this template
// still points at kHost, so a test that wants another control has to redirect items.
const DialogTemplate kDialog = {
    DS_SHELLFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    WS_EX_APPWINDOW,
    0,
    0,
    751,
    358,
    "Vestrimo",
    8,
    0,
    0,
    DEFAULT_CHARSET,
    "MS Shell Dlg",
    nullptr,
    nullptr,
    0,
    &kHost,
    1};

TEST_F(HeadlessTest, DialogGetsThePixelGeometryOfA96DpiDisplay) {
    g_seen.clear();
    HWND dialog = CreateDialogFromTemplate(&kDialog, nullptr, RecordingProc, 42);
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(g_seen, ElementsAre("WM_INITDIALOG 1 42"));
    // The horizontal unit is in the low word and the vertical one in the high word; all the pixel
    // sizes below derive from 6 and 13.
    EXPECT_EQ(GetDialogBaseUnits(), 6 | (13 << 16));

    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog, &client));
    EXPECT_EQ(client.right, 1127);  // 751 * 6 / 4, rounded
    EXPECT_EQ(client.bottom, 582);  // 358 * 13 / 8, rounded

    HWND host = GetDlgItem(dialog, 1000);
    ASSERT_NE(host, nullptr);
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(host, &outer));
    // Position 7, 7 gives 7 * 6 / 4 = 10.5, rounded up to 11, and 7 * 13 / 8 = 11.375, rounded
    // down to 11. The size comes out whole: 500 * 6 / 4 = 750 and 344 * 13 / 8 = 559.
    EXPECT_EQ(outer.left, 11);
    EXPECT_EQ(outer.top, 11);
    EXPECT_EQ(outer.right - outer.left, 750);
    EXPECT_EQ(outer.bottom - outer.top, 559);
    EXPECT_EQ(GetDlgItem(dialog, 1001), nullptr);
}

TEST_F(HeadlessTest, BadTemplatesMakeNoWindow) {
    DialogItemTemplate negative = kHost;
    negative.cx = -1;
    DialogTemplate withNegativeItem = kDialog;
    withNegativeItem.items = &negative;
    // The item count stays 1 while the array is null, which is what makes this template invalid.
    DialogTemplate missingItems = kDialog;
    missingItems.items = nullptr;
    const DialogTemplate* bad[] = {nullptr, &withNegativeItem, &missingItems};
    for (const DialogTemplate* t : bad) {
        g_seen.clear();
        EXPECT_EQ(CreateDialogFromTemplate(t, nullptr, RecordingProc, 0), nullptr);
        // An empty log shows that the procedure was never called: a template is refused before any
        // message is sent.
        EXPECT_THAT(g_seen, ElementsAre());
    }
}

// Takes messages until n WM_TIMERs have been dispatched; what came in between is in g_seen.
void RunTimers(int n) {
    // The loop also ends when GetMessage gives 0 for a quit or -1 when nothing can arrive, so a
    // lost timer makes the later expectations fail instead of hanging the test.
    MSG msg;
    int timers = 0;
    while (timers < n && GetMessage(&msg, nullptr, 0, 0) > 0) {
        timers += msg.message == WM_TIMER;
        DispatchMessage(&msg);
    }
}

TEST_F(HeadlessTest, TimersRunOnTheVirtualClock) {
    HWND dialog = CreateDialogFromTemplate(&kDialog, nullptr, RecordingProc, 0);
    ASSERT_EQ(SetTimer(dialog, 101, 40, nullptr), 101u);
    g_seen.clear();

    // A day of frames costs no real time.
    RunTimers(25 * 60 * 60 * 24);
    EXPECT_EQ(headless::Milliseconds(), 40ull * 25 * 60 * 60 * 24);
    // The dialog's first WM_PAINT passes through the loop too, but the procedure does not record
    // it, so the count is exactly the number of timers.
    EXPECT_EQ(g_seen.size(), 25u * 60 * 60 * 24);

    // Posted messages come before a due timer; the clock waits for nobody.
    g_seen.clear();
    // WM_USER is dispatched without moving the clock: only the two timers that follow add 40 ms
    // each.
    PostMessage(dialog, WM_USER, 0, 0);
    RunTimers(2);
    EXPECT_THAT(g_seen, ElementsAre("WM_USER", "WM_TIMER 101", "WM_TIMER 101"));
    EXPECT_EQ(headless::Milliseconds(), 40ull * (25 * 60 * 60 * 24 + 2));

    std::vector<DWORD> times;
    // The lambda refers to a local vector, so no message may be fetched after this test body ends
    // while the observer is still installed.
    headless::SetMessageObserver([&](const MSG& m) { times.push_back(m.time); });
    RunTimers(2);
    EXPECT_THAT(times, ElementsAre(40u * (25 * 60 * 60 * 24 + 3), 40u * (25 * 60 * 60 * 24 + 4)));
}

TEST_F(HeadlessTest, QuitComesBeforePaintAndAnEmptyLoopEnds) {
    MSG msg;
    g_seen.clear();
    HWND dialog = CreateDialogFromTemplate(&kDialog, nullptr, RecordingProc, 0);
    HWND host = GetDlgItem(dialog, 1000);
    SetTimer(dialog, 101, 40, nullptr);
    // At this point a quit, a paint and a timer are all outstanding. The quit is handed out first
    // and only once; the loop can go on afterwards.
    PostQuitMessage(3);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
    // The new dialog's paint; the default processing validates it.
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_PAINT);
    DispatchMessage(&msg);
    // This timer message is fetched but not dispatched, which is why the log checked below has no
    // WM_TIMER entry.
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_TIMER);

    // Closing destroys the dialog with its control and its timer; then nothing can arrive.
    PostMessage(dialog, WM_CLOSE, 0, 0);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(host));
    EXPECT_THAT(g_seen, ElementsAre("WM_INITDIALOG 1 0", "WM_DESTROY"));
    // With no window, timer or posted message left, waiting would never end, so GetMessage reports
    // -1 instead of blocking.
    EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), -1);
    EXPECT_EQ(SetTimer(dialog, 101, 40, nullptr), 0u);
    EXPECT_EQ(PostMessage(dialog, WM_USER, 0, 0), FALSE);
}

TEST_F(HeadlessTest, MinimisingPostsTheSizeAndRepaints) {
    HWND dialog = CreateDialogFromTemplate(&kDialog, nullptr, RecordingProc, 0);
    MSG msg;
    GetMessage(&msg, nullptr, 0, 0);
    // Without dispatching this, the creation paint would stay pending and the WM_PAINT expected
    // below would prove nothing about minimising.
    DispatchMessage(&msg);  // the first paint
    headless::Minimize(dialog, true);
    EXPECT_TRUE(IsIconic(dialog));
    EXPECT_FALSE(IsIconic(GetDlgItem(dialog, 1000)));
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_SIZE);
    EXPECT_EQ(msg.wParam, SIZE_MINIMIZED);
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_PAINT);
    headless::Minimize(dialog, false);
    EXPECT_FALSE(IsIconic(dialog));
}

TEST_F(HeadlessTest, ChosenFormatOffersWhatTheDescriptorAsks) {
    struct Case {
        const char* name;
        BYTE color, alpha, depth, stencil;
    };
    const Case cases[] = {
        {"the engine's: 32 colour, 16 depth, 1 stencil", 32, 0, 16, 1},
        {"24 colour, 24 depth", 24, 0, 24, 0},
        {"16 colour, no depth", 16, 0, 0, 0},
        {"alpha and 8 stencil", 24, 8, 0, 8},
        {"nothing asked", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PIXELFORMATDESCRIPTOR pfd{};
        pfd.nSize = 40;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = c.color;
        pfd.cAlphaBits = c.alpha;
        pfd.cDepthBits = c.depth;
        pfd.cStencilBits = c.stencil;
        // Each case needs a new window, because a window cannot change its pixel format once it is
        // set.
        HDC dc = GetDC(headless::CreateSurfaceWindow(8, 8));
        const int format = ChoosePixelFormat(dc, &pfd);
        ASSERT_GT(format, 0);
        ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
        HGLRC rc = wglCreateContext(dc);
        ASSERT_NE(rc, nullptr);
        ASSERT_TRUE(wglMakeCurrent(dc, rc));
        GLint red = 0, green = 0, blue = 0, alpha = 0, depth = 0, stencil = 0;
        glGetIntegerv(GL_RED_BITS, &red);
        glGetIntegerv(GL_GREEN_BITS, &green);
        glGetIntegerv(GL_BLUE_BITS, &blue);
        glGetIntegerv(GL_ALPHA_BITS, &alpha);
        glGetIntegerv(GL_DEPTH_BITS, &depth);
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        // Alpha counts towards the total, so a request for 32 colour bits is met by 8 bits in each
        // of four channels.
        EXPECT_GE(red + green + blue + alpha, c.color);
        EXPECT_LE(red, 8) << "a wider format than needed";
        EXPECT_GE(alpha, c.alpha);
        EXPECT_GE(depth, c.depth);
        EXPECT_GE(stencil, c.stencil);
        // Starting at -1 tells a real answer of 0 from a query that failed and left the variable
        // untouched.
        GLint samples = -1;
        glGetIntegerv(GL_SAMPLES, &samples);
        EXPECT_EQ(samples, 0);
    }
}

TEST_F(HeadlessTest, FormatsThatCannotBeHadAreRefused) {
    HWND window = headless::CreateSurfaceWindow(8, 8);
    HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = 1;  // colour index
    EXPECT_EQ(ChoosePixelFormat(dc, &pfd), 0);
    // 0 is what ChoosePixelFormat returns on failure, so passing a failed choice straight on must
    // fail as well.
    EXPECT_FALSE(SetPixelFormat(dc, 0, &pfd));
    EXPECT_EQ(wglCreateContext(dc), nullptr) << "a context without a format";

    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cDepthBits = 200;
    EXPECT_EQ(ChoosePixelFormat(dc, &pfd), 0);

    // A window keeps the format it was given first.
    pfd.cDepthBits = 16;
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    // Setting the same format again succeeds. The next line picks an index sure to differ: 2 if
    // the window has format 1, otherwise 1.
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
    EXPECT_FALSE(SetPixelFormat(dc, format == 1 ? 2 : 1, &pfd));

    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);
    EXPECT_EQ(ChoosePixelFormat(dc, nullptr), 0);
}

// A context current on a new window of the given size.
HDC MakeCurrentOn(HWND window) {
    // The window must already exist. iPixelType stays zero, which is PFD_TYPE_RGBA. No result is
    // checked here; a failure shows up when the caller swaps.
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 32;
    HDC dc = GetDC(window);
    SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd);
    // The new context replaces whichever was current on this thread, so after two calls only the
    // second window can be drawn on and swapped.
    wglMakeCurrent(dc, wglCreateContext(dc));
    return dc;
}

TEST_F(HeadlessTest, SwapPublishesTheBackBufferTopRowFirst) {
    HWND window = headless::CreateSurfaceWindow(40, 30);
    HDC dc = MakeCurrentOn(window);
    std::vector<unsigned> observed;
    // The observer notes the green byte of the top left pixel: 255 if the rows were flipped
    // correctly, 0 if the red bottom row came first.
    headless::SetPresentObserver([&](HWND w, const headless::Picture& p) {
        EXPECT_EQ(w, window);
        observed.push_back(p.Pixel(0, 0)[1]);
    });

    // Red below, green in the top ten rows (OpenGL counts rows from the bottom).
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL rows 20 to 29 of 30 become picture rows 9 down to 0. The border therefore lies
    // between picture row 9, green, and row 10, red.
    glScissor(0, 20, 40, 10);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Drawing alone publishes nothing: until the first swap the count is 0 and the picture is
    // empty.
    EXPECT_EQ(headless::PresentCount(window), 0u);
    EXPECT_TRUE(headless::PublishedPicture(window).rgba.empty());
    ASSERT_TRUE(SwapBuffers(dc));

    const headless::Picture picture = headless::PublishedPicture(window);
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 30);
    EXPECT_THAT(std::vector<int>(picture.Pixel(39, 0), picture.Pixel(39, 0) + 4),
                ElementsAre(0, 255, 0, 255));
    EXPECT_THAT(std::vector<int>(picture.Pixel(0, 9), picture.Pixel(0, 9) + 4),
                ElementsAre(0, 255, 0, 255));
    EXPECT_THAT(std::vector<int>(picture.Pixel(0, 10), picture.Pixel(0, 10) + 4),
                ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(std::vector<int>(picture.Pixel(39, 29), picture.Pixel(39, 29) + 4),
                ElementsAre(255, 0, 0, 255));
    EXPECT_EQ(headless::PresentCount(window), 1u);
    EXPECT_THAT(observed, ElementsAre(255u));
}

TEST_F(HeadlessTest, SwapNeedsTheContextOnThatWindow) {
    HWND drawn = headless::CreateSurfaceWindow(8, 8);
    HWND other = headless::CreateSurfaceWindow(8, 8);
    MakeCurrentOn(drawn);
    HDC otherDC = MakeCurrentOn(other);
    // The device context is valid and its window has a format and a context of its own, so the
    // swap can fail only because that context is no longer current.
    HDC drawnDC = GetDC(drawn);
    EXPECT_FALSE(SwapBuffers(drawnDC)) << "the current context draws on the other window";
    EXPECT_TRUE(SwapBuffers(otherDC));
    EXPECT_EQ(headless::PresentCount(drawn), 0u);

    // Destroying the window takes its surface; a handle kept from before no longer swaps.
    DestroyWindow(other);
    EXPECT_FALSE(SwapBuffers(otherDC));
    EXPECT_EQ(GetDC(other), nullptr);
    glClear(GL_COLOR_BUFFER_BIT);  // nothing current: must not crash
}

}  // namespace
