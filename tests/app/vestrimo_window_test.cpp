// The real `vestrimo` under X: the program runs as a child process on the display of the test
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

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows_api/resource_formats.h"
#include "res/resource.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Polls `done` every 20 ms until it holds or `limit` passes.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A child process with its own environment and its standard error kept in a file.
class Child {
public:
    // `display`: the DISPLAY the child sees; nullopt runs it without one. The window-system
    // choices of the test's own environment are left out; `extraEnv` adds some back.
    Child(const std::vector<std::string>& argv, const std::optional<std::string>& display,
          const std::vector<std::string>& extraEnv = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("VESTRIMO_PLATFORM=", 0) != 0 &&
                entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
                env.push_back(entry);
            }
        }
        if (display) {
            env.push_back("DISPLAY=" + *display);
        }
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        char errTemplate[] = "/tmp/vestrimo-test-stderr-XXXXXX";
        const int errFd = mkstemp(errTemplate);
        errPath_ = errTemplate;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(errFd);
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::remove(errPath_.c_str());
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // The wait status once the child has ended, or nullopt if it is still running at `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit = 10s) {
        WaitFor(
            [&] {
                int status = 0;
                if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
                    status_ = status;
                }
                return status_.has_value();
            },
            limit);
        return status_;
    }
    bool Running() {
        int status = 0;
        if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        }
        return !status_;
    }

    std::string Stderr() const {
        std::ifstream in(errPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string errPath_;
};

// A private X server, for tests that change its settings or take it away.
class PrivateXServer {
public:
    // `options`: the screen and whatever else the test needs of the server.
    explicit PrivateXServer(std::vector<std::string> options = {"-screen", "0", "1920x1200x24"}) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]),
                                         "-nolisten",     "tcp",        "-noreset"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The server writes its display number and a newline once it listens; the pipe stays
        // open until the newline, or the server would die of SIGPIPE.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            name_ = ":" + number;
        }
    }
    ~PrivateXServer() { Stop(); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // Empty if the server did not start.
    const std::string& name() const { return name_; }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// Other tests' programs share the display, and their windows come and go while this test
// walks the tree or reads their properties; so does the window of a program this test has
// just ended. Xlib's default handler ends the test process on the first such BadWindow: a
// request that failed returns its failure instead (no property, no attributes, no image).
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib's view of one display, from the test's own connection.
class XView {
public:
    // A server resets when its last client leaves and refuses connections meanwhile: retry.
    explicit XView(const std::string& name) {
        XSetErrorHandler(IgnoreXError);
        WaitFor([&] { return (display_ = XOpenDisplay(name.c_str())) != nullptr; }, 5s);
    }
    ~XView() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    XView(const XView&) = delete;
    XView& operator=(const XView&) = delete;

    Display* display() const { return display_; }
    Atom Intern(const char* name) const { return XInternAtom(display_, name, False); }

    // The 32-bit items of a window property.
    std::vector<long> Cardinals(Window window, const char* name, Atom type) const {
        std::vector<long> values;
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, Intern(name), 0, 1 << 22, False, type, &actualType,
                               &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (format == 32) {
                const long* items = reinterpret_cast<long*>(data);
                values.assign(items, items + count);
            }
            XFree(data);
        }
        return values;
    }

    std::string Text(Window window, const char* name, Atom type) const {
        std::string text;
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, Intern(name), 0, 1024, False, type, &actualType,
                               &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            text.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return text;
    }

    // The mapped top-level window of a process, found by _NET_WM_PID.
    Window WindowOf(pid_t pid) const {
        Window root = DefaultRootWindow(display_);
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = None;
        if (XQueryTree(display_, root, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && found == None; ++i) {
                const std::vector<long> owner = Cardinals(children[i], "_NET_WM_PID", XA_CARDINAL);
                XWindowAttributes attributes{};
                if (owner.size() == 1 && owner[0] == pid &&
                    XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
            }
            XFree(children);
        }
        return found;
    }

    std::vector<Window> Children(Window window) const {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> list;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0 &&
            children != nullptr) {
            list.assign(children, children + count);
            XFree(children);
        }
        return list;
    }

    XWindowAttributes Attributes(Window window) const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return attributes;
    }

    // The window's pixels as 0xRRGGBB, rows from the top.
    std::vector<std::uint32_t> Pixels(Window window, int x, int y, int width, int height) const {
        std::vector<std::uint32_t> pixels;
        XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return pixels;
        }
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    void Send(Window window, long mask, XEvent& event) const {
        XSendEvent(display_, window, False, mask, &event);
        XFlush(display_);
    }

private:
    Display* display_ = nullptr;
};

// One running `vestrimo` and its window on a display.
// The test's connection opens first, so that the server cannot reset under the program.
struct Running {
    explicit Running(const std::string& displayName, const std::vector<std::string>& env = {})
        : view(displayName), child({VESTRIMO_BINARY}, displayName, env) {
        if (view.display() != nullptr) {
            WaitFor([&] { return (window = view.WindowOf(child.pid())) != None; });
        }
        if (window != None) {
            const std::vector<Window> children = view.Children(window);
            host = children.size() == 1 ? children[0] : None;
            KeepOwnPixels(window);
            KeepOwnPixels(host);
        }
    }

    // The windows of the tests running beside this one all open at 0, 0 and cover each
    // other; a window without backing store gives GetImage whatever lies on top of it. With
    // it, the server keeps the window's own pixels for the test to read.
    void KeepOwnPixels(Window w) {
        if (w == None) {
            return;
        }
        XSetWindowAttributes attributes{};
        attributes.backing_store = WhenMapped;
        XChangeWindowAttributes(view.display(), w, CWBackingStore, &attributes);
        XSync(view.display(), False);
    }

    XView view;
    Child child;
    Window window = None;
    Window host = None;
};

std::string DisplayOfTheTest() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

#define REQUIRE_DISPLAY()                                                        \
    if (DisplayOfTheTest().empty()) {                                            \
        GTEST_SKIP() << "DISPLAY is not set: the window tests need an X server " \
                        "(scripts/test starts one)";                             \
    }

// The demonstration's dark blue background, 0.6 of full blue.
constexpr std::uint32_t kBackground = 0x000099;
constexpr std::uint32_t kDialogFace = 0xF0F0F0;

struct Geometry {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.width << " x " << g.height << " at " << g.x << ", " << g.y;
}

Geometry GeometryOf(const XView& view, Window window) {
    const XWindowAttributes a = view.Attributes(window);
    return {a.x, a.y, a.width, a.height};
}

// What the window manager sends when the close box is clicked.
void SendCloseBox(const XView& view, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = view.Intern("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(view.Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    view.Send(window, NoEventMask, event);
}

// The processor time a process has used so far (user and system), or nullopt once it is gone.
std::optional<double> CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name in parentheses may hold spaces; the fields after it are plain.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(end + 2));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X") {
        return std::nullopt;
    }
    // utime and stime are fields 14 and 15 of the line, 11 and 12 after the state.
    std::string skip;
    for (int i = 0; i < 10; ++i) {
        fields >> skip;
    }
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (!(fields >> user >> system)) {
        return std::nullopt;
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool FramesArrive(const XView& view, Window host) {
    const std::vector<std::uint32_t> first = view.Pixels(host, 0, 0, 750, 559);
    return WaitFor([&] { return view.Pixels(host, 0, 0, 750, 559) != first; }, 5s);
}

TEST(VestrimoWindowTest, ShowsTheDialogWithItsHostControl) {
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
TEST(VestrimoWindowTest, OpensOnX11WhenForcedOrWhenNothingElseConnects) {
    REQUIRE_DISPLAY();
    const std::vector<std::vector<std::string>> envs = {
        {"VESTRIMO_PLATFORM=x11"},
        {"WAYLAND_DISPLAY=vestrimo-test-no-such-socket"},
    };
    for (const std::vector<std::string>& env : envs) {
        SCOPED_TRACE(env[0]);
        Running app(DisplayOfTheTest(), env);
        EXPECT_NE(app.window, None) << "no window of vestrimo appeared";
    }
}

TEST(VestrimoWindowTest, IconPropertyHoldsThe32BitImages) {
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

TEST(VestrimoWindowTest, FramesArriveOverTheDarkBlueBackground) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.host, None);
    EXPECT_TRUE(FramesArrive(app.view, app.host)) << "the picture never changed";
    EXPECT_TRUE(WaitFor([&] {
        return app.view.Pixels(app.host, 2, 2, 1, 1) == std::vector<std::uint32_t>{kBackground};
    })) << "the corner of the surface is not the dark blue background";
}

TEST(VestrimoWindowTest, EscEnterAndTheCloseBoxEndTheProgram) {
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
TEST(VestrimoWindowTest, MainWindowDestroyedByAnotherClientEndsTheProgram) {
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
TEST(VestrimoWindowTest, SurfaceDestroyedByAnotherClientLeavesTheDialogIdleAndAnswering) {
    REQUIRE_DISPLAY();
    Running app(DisplayOfTheTest());
    ASSERT_NE(app.host, None);
    ASSERT_TRUE(FramesArrive(app.view, app.host));
    XDestroyWindow(app.view.display(), app.host);
    XSync(app.view.display(), False);
    std::this_thread::sleep_for(500ms);

    const std::optional<double> start = CpuSeconds(app.child.pid());
    std::this_thread::sleep_for(3s);
    const std::optional<double> end = CpuSeconds(app.child.pid());
    ASSERT_TRUE(start.has_value() && end.has_value()) << "the program ended by itself";
    // 25 empty frames a second cost well under 1 % of a core; drawing on into the destroyed
    // surface spun at 65 % and more, or crashed.
    EXPECT_LT(*end - *start, 0.75) << "processor seconds used in the 3 s after";

    SendCloseBox(app.view, app.window);
    const std::optional<int> status = app.child.Wait(5s);
    ASSERT_TRUE(status.has_value()) << "the close box did not end it";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(app.child.Stderr(), "");
}

TEST(VestrimoWindowTest, ResizingMovesAndSizesNothingInside) {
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
TEST(VestrimoWindowTest, MinimisedStateFollowsTheWindowManagersProperties) {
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
TEST(VestrimoWindowTest, WithoutAWindowSystemItSaysSoInOneLineAndEndsWithStatus1) {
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

TEST(VestrimoWindowTest, LostServerEndsTheProgramWithAMessage) {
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
TEST(VestrimoWindowTest, WithoutOpenGLTheDialogRunsAndOneLineSaysWhy) {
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
        // A few frames' worth of timer messages, then the dialog must still answer.
        std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(app.child.Running());
        SendCloseBox(app.view, app.window);
        const std::optional<int> status = app.child.Wait();
        ASSERT_TRUE(status.has_value()) << "the close box did not end it";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_EQ(app.child.Stderr(), c.message);
    }
}

TEST(VestrimoWindowTest, SizesFollowTheDesktopDpi) {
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
