// The real `vestrimo` on X11: the program runs as a child process on the display of the test
// (scripts/test starts an Xvfb without a window manager) and is inspected with Xlib: its
// window, geometry, icon, frames, the ways it ends and its failures. Tests that need a server
// of their own (another DPI, a server that goes away) start a private Xvfb.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// After GoogleTest: Xlib's macros (None, Bool, ...) would clash with its names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows_api/resource_formats.h"
#include "res/resource.h"
#include "tests/support/child_process.h"
#include "tests/support/x_display.h"

namespace {

using namespace std::chrono_literals;
using namespace test_support;

// The program under test on a display.
struct Running : RunningProgram {
    explicit Running(const std::string& display, const std::vector<std::string>& env = {})
        : RunningProgram(VESTRIMO_BINARY, display, env) {}
};

// The demonstration's dark blue background, 0.6 of full blue.
constexpr std::uint32_t kBackground = 0x000099;
constexpr std::uint32_t kDialogFace = 0xF0F0F0;

bool FramesArrive(const XView& view, Window host) {
    const std::vector<std::uint32_t> first = view.Pixels(host, 0, 0, 750, 559);
    return WaitFor([&] { return view.Pixels(host, 0, 0, 750, 559) != first; }, 5s);
}

TEST(X11WindowTest, ShowsTheDialogWithItsHostControl) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.window, None) << "no window of vestrimo appeared";
    XView& view = app.view;

    EXPECT_EQ(view.Text(app.window, "WM_NAME", XA_STRING), "Vestrimo");
    EXPECT_EQ(view.Text(app.window, "_NET_WM_NAME", view.Intern("UTF8_STRING")), "Vestrimo");
    EXPECT_THAT(view.Cardinals(app.window, "WM_PROTOCOLS", XA_ATOM),
                ::testing::Contains(static_cast<long>(view.Intern("WM_DELETE_WINDOW"))));

    if (!view.Text(DefaultRootWindow(view.display()), "RESOURCE_MANAGER", XA_STRING).empty()) {
        GTEST_SKIP() << "the display sets X resources (Xft.dpi?): pixel sizes are for 96 DPI";
    }
    // 751 x 358 and 7, 7, 500 x 344 dialog units with base units of 6 x 13 pixels.
    EXPECT_EQ(GeometryOf(view, app.window), (Geometry{0, 0, 1127, 582}));
    ASSERT_NE(app.host, None) << "the dialog has one child window, the host control";
    EXPECT_EQ(GeometryOf(view, app.host), (Geometry{11, 11, 750, 559}));
}

// X11 is taken when asked for by name, and when a Wayland socket is named but not there.
TEST(X11WindowTest, IconPropertyHoldsThe32BitImages) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.window, None);
    std::vector<long> property = app.view.Cardinals(app.window, "_NET_WM_ICON", XA_CARDINAL);
    // Xlib hands 32-bit items over in longs, sign-extended.
    for (long& item : property) {
        item &= 0xFFFFFFFFL;
    }

    std::vector<long> expected;
    const IconGroup* icon = FindIconResource(IDR_APP_ICON);
    ASSERT_NE(icon, nullptr);
    for (int i = 0; i < icon->imageCount; ++i) {
        const IconImage& image = icon->images[i];
        if (image.bitCount == 32) {
            expected.push_back(image.width);
            expected.push_back(image.height);
            expected.insert(expected.end(), image.pixels,
                            image.pixels + image.width * image.height);
        }
    }
    ASSERT_EQ(property.size(), expected.size()) << "256, 48, 32, 24 and 16 pixels square";
    const auto mismatch = std::mismatch(property.begin(), property.end(), expected.begin());
    EXPECT_TRUE(mismatch.first == property.end())
        << "first difference at item " << (mismatch.first - property.begin());
}

TEST(X11WindowTest, FramesArriveOverTheDarkBlueBackground) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.host, None);
    EXPECT_TRUE(FramesArrive(app.view, app.host)) << "the picture never changed";
    EXPECT_TRUE(WaitFor([&] {
        return app.view.Pixels(app.host, 2, 2, 1, 1) == std::vector<std::uint32_t>{kBackground};
    })) << "the corner of the surface is not the dark blue background";
}

TEST(X11WindowTest, EscEnterAndTheCloseBoxEndTheProgram) {
    REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        std::function<void(const XView&, Window)> send;
    };
    auto key = [](KeySym symbol) {
        return [symbol](const XView& view, Window window) {
            XEvent event{};
            event.xkey.type = KeyPress;
            event.xkey.display = view.display();
            event.xkey.window = window;
            event.xkey.root = DefaultRootWindow(view.display());
            event.xkey.keycode = XKeysymToKeycode(view.display(), symbol);
            event.xkey.same_screen = True;
            view.Send(window, KeyPressMask, event);
        };
    };
    const Case cases[] = {
        {"Esc", key(XK_Escape)},
        {"Enter", key(XK_Return)},
        {"close box", SendCloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running app(DisplayOfTheTest());
        ASSERT_NE(app.window, None);
        c.send(app.view, app.window);
        const std::optional<int> status = app.child.Wait();
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_EQ(app.child.Stderr(), "");
    }
}

// Another client (xdotool windowclose, a session's clean-up) destroys the main window: the
// program ends as if it had been closed. Runs a few times, so that the destruction lands at
// different points of the frame cycle, also in the middle of a frame.
TEST(X11WindowTest, MainWindowDestroyedByAnotherClientEndsTheProgram) {
    REQUIRE_DISPLAY();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Running app(DisplayOfTheTest());
        ASSERT_NE(app.host, None);
        ASSERT_TRUE(FramesArrive(app.view, app.host));
        XDestroyWindow(app.view.display(), app.window);
        XSync(app.view.display(), False);
        const std::optional<int> status = app.child.Wait(5s);
        ASSERT_TRUE(status.has_value()) << "still running 5 s after its window was destroyed";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_EQ(app.child.Stderr(), "");
    }
}

// Another client destroys only the drawing surface (the host control's window): the frames
// stop drawing into it, so the program goes back to idling between timer messages, and the
// dialog still answers.
TEST(X11WindowTest, SurfaceDestroyedByAnotherClientLeavesTheDialogIdleAndAnswering) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.host, None);
    ASSERT_TRUE(FramesArrive(app.view, app.host));
    XDestroyWindow(app.view.display(), app.host);
    XSync(app.view.display(), False);
    // The server has destroyed it; a few turns of the program's loop later, it has heard.
    const pid_t pid = app.child.pid();
    ASSERT_TRUE(WaitForWakeups(pid, 10)) << "the program ended or stopped waiting";

    // 75 turns of the loop, 3 s of timer messages at 25 a second.
    const auto began = std::chrono::steady_clock::now();
    const std::optional<double> start = CpuSeconds(pid);
    ASSERT_TRUE(WaitForWakeups(pid, 75, 30s)) << "the program ended or stopped waiting";
    const std::optional<double> end = CpuSeconds(pid);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ASSERT_TRUE(start.has_value() && end.has_value()) << "the program ended by itself";
    // 25 empty frames a second cost well under 1 % of a core; drawing on into the destroyed
    // surface spun at 65 % and more, or crashed. A loop that still draws, or spins through the
    // server, wakes far more often than its timer (drawing frames, some 140 times a second).
    EXPECT_LT(*end - *start, 0.25 * seconds) << "processor seconds used in " << seconds << " s";
    EXPECT_GT(seconds, 1.0) << "75 wake-ups came faster than 75 a second";

    SendCloseBox(app.view, app.window);
    const std::optional<int> status = app.child.Wait(5s);
    ASSERT_TRUE(status.has_value()) << "the close box did not end it";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(app.child.Stderr(), "");
}

TEST(X11WindowTest, ResizingMovesAndSizesNothingInside) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.host, None);
    const Geometry host = GeometryOf(app.view, app.host);
    const Geometry sizes[] = {{0, 0, 600, 300}, {0, 0, 1900, 1000}};
    for (const Geometry& size : sizes) {
        SCOPED_TRACE(::testing::PrintToString(size));
        XResizeWindow(app.view.display(), app.window, static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height));
        XSync(app.view.display(), False);
        EXPECT_TRUE(FramesArrive(app.view, app.host));
        EXPECT_EQ(GeometryOf(app.view, app.host), host);
        EXPECT_TRUE(app.child.Running());
    }
}

// Without a window manager nothing minimises the window; the test plays the window manager
// and sets the state properties one would.
TEST(X11WindowTest, MinimisedStateFollowsTheWindowManagersProperties) {
    REQUIRE_DISPLAY();
    struct Case {
        const char* name;
        const char* property;
        Atom type;
        std::function<long(const XView&)> iconic;
    };
    const Case cases[] = {
        {"WM_STATE iconic", "WM_STATE", None, [](const XView&) { return long{IconicState}; }},
        {"_NET_WM_STATE hidden", "_NET_WM_STATE", XA_ATOM,
         [](const XView& view) { return static_cast<long>(view.Intern("_NET_WM_STATE_HIDDEN")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running app(DisplayOfTheTest());
        ASSERT_NE(app.window, None);
        XView& view = app.view;
        Display* display = view.display();
        const Atom type = c.type != None ? c.type : view.Intern("WM_STATE");
        // A 36 x 36 client: the 32 x 32 icon lands at 2, 2, partly left of the host control.
        XResizeWindow(display, app.window, 36, 36);
        XSync(display, False);
        auto pixel = [&] { return view.Pixels(app.window, 10, 5, 1, 1); };
        ASSERT_TRUE(WaitFor([&] { return view.Attributes(app.window).width == 36; }));

        const long iconic[2] = {c.iconic(view), 0};
        XChangeProperty(display, app.window, view.Intern(c.property), type, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(iconic), 2);
        XSync(display, False);
        // Icon pixel 8, 3 is on its dark blue tile.
        EXPECT_TRUE(WaitFor([&] {
            const std::vector<std::uint32_t> p = pixel();
            return p.size() == 1 && (p[0] & 0xFFFF00) == 0 && (p[0] & 0xFF) > 0x80;
        })) << "no icon painted while minimised";

        XDeleteProperty(display, app.window, view.Intern(c.property));
        XSync(display, False);
        EXPECT_TRUE(WaitFor([&] { return pixel() == std::vector<std::uint32_t>{kDialogFace}; }))
            << "the icon stayed after the window was restored";
        EXPECT_TRUE(app.child.Running());
    }
}

// The choice of window system when none can be used, or the one asked for is unknown: one
// line on standard error and status 1. XDG_RUNTIME_DIR points where no Wayland socket is.
TEST(X11WindowTest, LostServerEndsTheProgramWithAMessage) {
    PrivateXServer server;
    if (server.name().empty()) {
        GTEST_SKIP() << "no private Xvfb could be started";
    }
    Child child({VESTRIMO_BINARY}, server.name());
    {
        XView view(server.name());
        ASSERT_NE(view.display(), nullptr);
        ASSERT_TRUE(WaitFor([&] { return view.WindowOf(child.pid()) != None; }));
    }
    server.Stop();
    const std::optional<int> status = child.Wait();
    ASSERT_TRUE(status.has_value()) << "still running after its server went away";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1)
        << "wait status " << *status << " (a signal would mean a crash)";
    EXPECT_EQ(child.Stderr(), "vestrimo: connection to the X server lost\n");
}

// Without OpenGL on the display the dialog still opens and runs, its surface blank, and one
// line on standard error says which step failed instead of passing for success.
TEST(X11WindowTest, WithoutOpenGLTheDialogRunsAndOneLineSaysWhy) {
    struct Case {
        const char* name;
        std::vector<std::string> serverOptions;
        const char* message;
    };
    const Case cases[] = {
        {"server without GLX",
         {"-screen", "0", "1920x1200x24", "-extension", "GLX"},
         "vestrimo: no OpenGL pixel format: the X server has no GLX extension\n"},
        // The server offers GLX on no screen of 8 bits.
        {"8-bit display",
         {"-screen", "0", "1920x1200x8"},
         "vestrimo: no OpenGL pixel format: the X server has no GLX extension\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateXServer server(c.serverOptions);
        if (server.name().empty()) {
            GTEST_SKIP() << "no private Xvfb could be started";
        }
        Running app(server.name());
        ASSERT_NE(app.window, None) << "no window of vestrimo appeared";
        // A few turns of the loop (timer messages), then the dialog must still answer.
        ASSERT_TRUE(WaitForWakeups(app.child.pid(), 5)) << "the program ended or stopped waiting";
        ASSERT_TRUE(app.child.Running());
        SendCloseBox(app.view, app.window);
        const std::optional<int> status = app.child.Wait();
        ASSERT_TRUE(status.has_value()) << "the close box did not end it";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_EQ(app.child.Stderr(), c.message);
    }
}

TEST(X11WindowTest, SizesFollowTheDesktopDpi) {
    PrivateXServer server;
    if (server.name().empty()) {
        GTEST_SKIP() << "no private Xvfb could be started";
    }
    {
        XView setup(server.name());
        ASSERT_NE(setup.display(), nullptr);
        const std::string resources = "Xft.dpi:\t144\n";
        XChangeProperty(setup.display(), DefaultRootWindow(setup.display()), XA_RESOURCE_MANAGER,
                        XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()),
                        static_cast<int>(resources.size()));
        XSync(setup.display(), False);
    }
    Running app(server.name());
    ASSERT_NE(app.window, None);
    ASSERT_NE(app.host, None);
    // Base units of 9 x 20 pixels (6 x 13 at 144 DPI).
    EXPECT_EQ(GeometryOf(app.view, app.window), (Geometry{0, 0, 1690, 895}));
    EXPECT_EQ(GeometryOf(app.view, app.host), (Geometry{16, 18, 1125, 860}));
}

}  // namespace
