// X servers and programs on them, for the tests of real programs under X: a private Xvfb, the
// test's own Xlib view of a display, and a program with its top-level window found on one.
#pragma once

// After GoogleTest, where a test includes both: Xlib's macros (None, Bool, ...) would clash
// with its names.
#include <X11/Xlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace test_support {

// The display the test runs on (DISPLAY; scripts/test starts an Xvfb), empty without one.
std::string DisplayOfTheTest();

// A private X server, for tests that change its settings or take it away.
class PrivateXServer {
public:
    // `options`: the screen and whatever else the test needs of the server.
    explicit PrivateXServer(std::vector<std::string> options = {"-screen", "0", "1920x1200x24"});
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Empty if the server did not start.
    const std::string& name() const { return name_; }
    void Stop();

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Xlib's view of one display, from the test's own connection. Failed requests (a window of
// another test gone meanwhile) return their failure instead of ending the test process.
class XView {
public:
    // A server resets when its last client leaves and refuses connections meanwhile: retry.
    explicit XView(const std::string& name);
    ~XView();
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    Display* display() const { return display_; }
    Atom Intern(const char* name) const;

    // The 32-bit items of a window property.
    std::vector<long> Cardinals(Window window, const char* name, Atom type) const;
    std::string Text(Window window, const char* name, Atom type) const;
    // The mapped top-level window of a process, found by _NET_WM_PID.
    Window WindowOf(pid_t pid) const;
    std::vector<Window> Children(Window window) const;
    XWindowAttributes Attributes(Window window) const;
    // The window's pixels as 0xRRGGBB, rows from the top.
    std::vector<std::uint32_t> Pixels(Window window, int x, int y, int width, int height) const;
    void Send(Window window, long mask, XEvent& event) const;

private:
    Display* display_ = nullptr;
};

// One running program and its top-level window on a display; `host` is the window's one
// child, if it has exactly one. The test's connection opens first, so that the server cannot
// reset under the program.
struct RunningProgram {
    RunningProgram(const std::string& binary, const std::string& displayName,
                   const std::vector<std::string>& env = {});

    XView view;
    Child child;
    Window window = None;
    Window host = None;
};

struct Geometry {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Geometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Geometry& g);
Geometry GeometryOf(const XView& view, Window window);

// What the window manager sends when the close box is clicked.
void SendCloseBox(const XView& view, Window window);

}  // namespace test_support

#define REQUIRE_DISPLAY()                                                        \
    if (::test_support::DisplayOfTheTest().empty()) {                            \
        GTEST_SKIP() << "DISPLAY is not set: the window tests need an X server " \
                        "(scripts/test starts one)";                             \
    }
