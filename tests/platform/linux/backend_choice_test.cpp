// The Linux program's choice of window system at start-up (platform/linux): X11 when asked for
// by name or when no Wayland compositor answers, and one line with status 1 when nothing can
// be used. Runs the real `vestrimo` as a child process on the display of the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

// After GoogleTest: Xlib's macros (None, Bool, ...) would clash with its names.
#include "tests/support/child_process.h"
#include "tests/support/x_display.h"

namespace {

using namespace test_support;

TEST(BackendChoiceTest, OpensOnX11WhenForcedOrWhenNothingElseConnects) {
    REQUIRE_DISPLAY();
    const std::vector<std::vector<std::string>> envs = {
        {"VESTRIMO_PLATFORM=x11"},
        {"WAYLAND_DISPLAY=vestrimo-test-no-such-socket"},
    };
    for (const std::vector<std::string>& env : envs) {
        SCOPED_TRACE(env[0]);
        RunningProgram app(VESTRIMO_BINARY, DisplayOfTheTest(), env);
        EXPECT_NE(app.window, None) << "no window of vestrimo appeared";
    }
}

TEST(BackendChoiceTest, WithoutAWindowSystemItSaysSoInOneLineAndEndsWithStatus1) {
    struct Case {
        const char* name;
        std::optional<std::string> display;
        std::vector<std::string> env;
        const char* message;
    };
    const Case cases[] = {
        {"DISPLAY unset",
         std::nullopt,
         {},
         "vestrimo: no window system found (looked for WAYLAND_DISPLAY or "
         "$XDG_RUNTIME_DIR/wayland-0; DISPLAY)\n"},
        {"no server there", ":4093", {}, "vestrimo: cannot open display \":4093\"\n"},
        {"x11 forced without DISPLAY",
         std::nullopt,
         {"VESTRIMO_PLATFORM=x11"},
         "vestrimo: cannot open display: DISPLAY is not set\n"},
        {"unknown name",
         ":4093",
         {"VESTRIMO_PLATFORM=mir"},
         "vestrimo: unknown window system \"mir\" in VESTRIMO_PLATFORM (known: wayland, x11)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> env = c.env;
        env.push_back("XDG_RUNTIME_DIR=/nonexistent");
        Child child({VESTRIMO_BINARY}, c.display, env);
        const std::optional<int> status = child.Wait();
        ASSERT_TRUE(status.has_value());
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "wait status " << *status;
        EXPECT_EQ(child.Stderr(), c.message);
    }
}

}  // namespace
