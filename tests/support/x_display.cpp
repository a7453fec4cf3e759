// The X harness of the window tests: Xvfb started with -displayfd, Xlib queries of windows.
#include "tests/support/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

namespace test_support {

namespace {

// Other tests' programs share the display, and their windows come and go while a test walks
// the tree or reads their properties; so does the window of a program a test has just ended.
// Xlib's default handler ends the test process on the first such BadWindow: a request that
// failed returns its failure instead (no property, no attributes, no image).
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The windows of the tests running beside each other all open at 0, 0 and cover each other;
// a window without backing store gives GetImage whatever lies on top of it. With it, the
// server keeps the window's own pixels for the test to read.
void KeepOwnPixels(Display* display, Window w) {
    if (w == None) {
        return;
    }
    XSetWindowAttributes attributes{};
    attributes.backing_store = WhenMapped;
    XChangeWindowAttributes(display, w, CWBackingStore, &attributes);
    XSync(display, False);
}

}  // namespace

std::string DisplayOfTheTest() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

PrivateXServer::PrivateXServer(std::vector<std::string> options) {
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

void PrivateXServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

XView::XView(const std::string& name) {
    XSetErrorHandler(IgnoreXError);
    WaitFor([&] { return (display_ = XOpenDisplay(name.c_str())) != nullptr; },
            std::chrono::seconds(5));
}

XView::~XView() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

Atom XView::Intern(const char* name) const {
    return XInternAtom(display_, name, False);
}

std::vector<long> XView::Cardinals(Window window, const char* name, Atom type) const {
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

std::string XView::Text(Window window, const char* name, Atom type) const {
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

Window XView::WindowOf(pid_t pid) const {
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

std::vector<Window> XView::Children(Window window) const {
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

XWindowAttributes XView::Attributes(Window window) const {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window, &attributes);
    return attributes;
}

std::vector<std::uint32_t> XView::Pixels(Window window, int x, int y, int width, int height) const {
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

void XView::Send(Window window, long mask, XEvent& event) const {
    XSendEvent(display_, window, False, mask, &event);
    XFlush(display_);
}

RunningProgram::RunningProgram(const std::string& binary, const std::string& displayName,
                               const std::vector<std::string>& env)
    : view(displayName), child({binary}, displayName, env) {
    if (view.display() != nullptr) {
        WaitFor([&] { return (window = view.WindowOf(child.pid())) != None; });
    }
    if (window != None) {
        const std::vector<Window> children = view.Children(window);
        host = children.size() == 1 ? children[0] : None;
        KeepOwnPixels(view.display(), window);
        KeepOwnPixels(view.display(), host);
    }
}

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << g.width << " x " << g.height << " at " << g.x << ", " << g.y;
}

Geometry GeometryOf(const XView& view, Window window) {
    const XWindowAttributes a = view.Attributes(window);
    return {a.x, a.y, a.width, a.height};
}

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

}  // namespace test_support
