// Start-up on X11: the connection to DISPLAY, what Xlib does when a request fails or the
// connection is lost, the desktop's DPI, and the window tree's hooks put in use.
#include <X11/Xresource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/x11/x11_state.h"

namespace x11 {
namespace {

// Protocol errors (a property of a window the window manager just destroyed, say) are not
// fatal to the program; the call that caused one reports its own failure. A window of ours
// that a request finds missing was destroyed by another client, perhaps before its
// DestroyNotify arrives: noted here and handled with the events.
int NoteProtocolError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        TheState().missingXids.push_back(static_cast<::Window>(error->resourceid));
    }
    return 0;
}

// Xlib cannot go on without its connection. End at once, without the exit handlers, which
// would talk to the lost server again.
int ConnectionLost(Display*) {
    std::fprintf(stderr, "%s: connection to the X server lost\n", program_invocation_short_name);
    _exit(1);
}

// The display's DPI as the desktop states it (Xft.dpi), else 96.
int DesktopDpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return 96;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    int dpi = 96;
    char* type = nullptr;
    XrmValue value;
    if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) &&
        value.addr != nullptr) {
        const double parsed = std::strtod(value.addr, nullptr);
        if (parsed >= 24 && parsed <= 960) {
            dpi = static_cast<int>(std::lround(parsed));
        }
    }
    if (database != nullptr) {
        XrmDestroyDatabase(database);
    }
    return dpi;
}

}  // namespace

const char* StartWindowSystem() {
    State& state = TheState();
    if (state.display != nullptr) {
        return nullptr;
    }
    state.display = XOpenDisplay(nullptr);
    if (state.display == nullptr) {
        static std::string message;
        const std::string name = XDisplayName(nullptr);
        message = name.empty() ? "cannot open display: DISPLAY is not set"
                               : "cannot open display \"" + name + "\"";
        return message.c_str();
    }
    XSetErrorHandler(NoteProtocolError);
    XSetIOErrorHandler(ConnectionLost);
    state.screen = DefaultScreen(state.display);
    const ApplicationManifest* manifest = FindManifestResource();
    state.dpi = manifest != nullptr && manifest->dpiAware ? DesktopDpi(state.display) : 96;
    state.gc = XCreateGC(state.display, RootWindow(state.display, state.screen), 0, nullptr);

    Display* display = state.display;
    state.wmProtocols = XInternAtom(display, "WM_PROTOCOLS", False);
    state.wmDeleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    state.wmState = XInternAtom(display, "WM_STATE", False);
    state.netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    state.netWmStateHidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    state.netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    state.netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    state.netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    state.netFrameExtents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    state.utf8String = XInternAtom(display, "UTF8_STRING", False);
    window_tree::Use(kHooks);
    return nullptr;
}

}  // namespace x11
