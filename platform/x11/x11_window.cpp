// Windows on X11: the shared window tree (platform/common) with an X window behind each of its
// windows, a dialog's a top-level window of the window manager and its controls' children of
// it; their place, the minimised state the window manager reports, and the icon property.
//
// The X11 backend (backend.h), what it does and leaves out:
// - windows, messages, painting: the shared window tree; the window manager's frame, close
//   box and minimised state (WM_STATE, _NET_WM_STATE) reported as WM_CLOSE and WM_SIZE, the
//   window's place read from the server (GetWindowRect)
// - messages: the X events and the timers in one wait on the connection (x11_messages)
// - painting: the server fills the dialog face; icons drawn with Xlib (x11_paint)
// - icons: handed to the server as _NET_WM_ICON; DrawIcon blends the image itself
// - OpenGL: GLX on the window's own visual (x11_gl)
// - start-up: opens DISPLAY; the DPI from Xft.dpi when the manifest asks for it, else 96
//   (x11_start); the Linux program tries it where DISPLAY is set (x11_table)
// - not done: keyboard input beyond Escape and Return, mouse input: the dialog needs none;
//   a dialog made a child of another (WS_CHILD) gets no X window of its own
#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/common/dialog_face.h"
#include "platform/common/steady_clock.h"
#include "platform/common/resource_icons.h"
#include "platform/x11/x11_state.h"

namespace x11 {

State& TheState() {
    static State state;
    return state;
}

Native* NativeOf(HWND window) {
    if (!window_tree::IsLive(window)) {
        return nullptr;
    }
    const auto found = TheState().natives.find(window);
    return found != TheState().natives.end() ? &found->second : nullptr;
}

HWND FindByXid(::Window xid) {
    for (const auto& [window, native] : TheState().natives) {
        if (native.xid == xid) {
            return window;
        }
    }
    return nullptr;
}

namespace {

// A 32-bit property of the window, as Xlib hands those: a long a value, at most `length` of
// them; empty where the window has no such property of that type.
std::vector<long> ReadProperty(::Window xid, Atom property, Atom type, long length) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(TheState().display, xid, property, 0, length, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            const long* longs = reinterpret_cast<long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

// Creates the X window behind `window` as a child of `parent`, with a colormap of its own.
// Without a background the server paints nothing on exposure: for a surface only its owner
// draws.
void CreateXWindow(HWND window, Native& native, ::Window parent, Visual* visual, int depth,
                   std::optional<unsigned long> background, long events) {
    State& state = TheState();
    XSetWindowAttributes attributes{};
    unsigned long mask = CWBorderPixel | CWEventMask | CWColormap;
    if (background) {
        attributes.background_pixel = *background;
        mask |= CWBackPixel;
    } else {
        attributes.background_pixmap = None;
        mask |= CWBackPixmap;
    }
    attributes.border_pixel = 0;
    attributes.event_mask = events;
    native.colormap =
        XCreateColormap(state.display, RootWindow(state.display, state.screen), visual, AllocNone);
    attributes.colormap = native.colormap;
    native.visual = visual;
    native.depth = depth;
    native.xid = XCreateWindow(state.display, parent, window->x, window->y,
                               static_cast<unsigned>(std::max(window->width, 1)),
                               static_cast<unsigned>(std::max(window->height, 1)), 0, depth,
                               InputOutput, visual, mask, &attributes);
}

void SetTopLevelProperties(HWND window, ::Window xid) {
    State& state = TheState();
    Display* display = state.display;
    const char* caption = window->title.c_str();
    XStoreName(display, xid, caption);
    XChangeProperty(display, xid, state.netWmName, state.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption),
                    static_cast<int>(window->title.size()));

    char resName[] = "vestrimo";
    char resClass[] = "Vestrimo";
    XClassHint classHint{resName, resClass};
    XSetClassHint(display, xid, &classHint);

    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(display, xid, &wmHints);

    XSizeHints sizeHints{};
    sizeHints.flags = PPosition | PSize;
    sizeHints.x = window->x;
    sizeHints.y = window->y;
    sizeHints.width = window->width;
    sizeHints.height = window->height;
    if ((window->style & WS_THICKFRAME) == 0) {
        sizeHints.flags |= PMinSize | PMaxSize;
        sizeHints.min_width = sizeHints.max_width = window->width;
        sizeHints.min_height = sizeHints.max_height = window->height;
    }
    XSetWMNormalHints(display, xid, &sizeHints);

    Atom protocols[] = {state.wmDeleteWindow};
    XSetWMProtocols(display, xid, protocols, 1);

    // An application window: listed in the taskbar, not a transient dialog of another.
    if ((window->exStyle & WS_EX_APPWINDOW) != 0) {
        const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
        XChangeProperty(display, xid, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                        XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&normal), 1);
    }

    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, xid, state.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// The 32-bit images of an icon as _NET_WM_ICON wants them: width, height, then the pixels.
std::vector<long> IconProperty(HICON icon) {
    std::vector<long> data;
    const IconGroup* group = resource_icons::GroupOf(icon);
    if (group == nullptr) {
        return data;
    }
    for (int i = 0; i < group->imageCount; ++i) {
        const IconImage& image = group->images[i];
        if (image.bitCount != 32) {
            continue;
        }
        data.push_back(image.width);
        data.push_back(image.height);
        for (int p = 0; p < image.width * image.height; ++p) {
            data.push_back(static_cast<long>(image.pixels[p]));
        }
    }
    return data;
}

// The dialog's X window, of the dialog face, and its controls', black until OpenGL draws them.
void TopLevelCreated(HWND dialog) {
    State& state = TheState();
    Display* display = state.display;
    Visual* visual = DefaultVisual(display, state.screen);
    const int depth = DefaultDepth(display, state.screen);
    Native& native = state.natives[dialog];
    CreateXWindow(dialog, native, RootWindow(display, state.screen), visual, depth,
                  PixelOf(visual, kDialogFace),
                  ExposureMask | KeyPressMask | StructureNotifyMask | PropertyChangeMask);
    SetTopLevelProperties(dialog, native.xid);
    for (HWND control : dialog->children) {
        // StructureNotify: the surface may be destroyed by another client on its own.
        CreateXWindow(control, state.natives[control], native.xid, visual, depth,
                      PixelOf(visual, 0x000000), StructureNotifyMask);
    }
}

void TopLevelShown(HWND dialog) {
    State& state = TheState();
    for (HWND control : dialog->children) {
        const Native* native = NativeOf(control);
        if (native != nullptr && (control->style & WS_VISIBLE) != 0) {
            XMapWindow(state.display, native->xid);
        }
    }
    if (const Native* native = NativeOf(dialog)) {
        XMapWindow(state.display, native->xid);
    }
    XFlush(state.display);
}

// Its children have gone before it; its X window and colormap go with it.
void WindowDestroyed(HWND window) {
    State& state = TheState();
    ReleaseSurface(window);
    const auto node = state.natives.extract(window);
    if (node.empty()) {
        return;
    }
    if (!node.mapped().gone) {
        XDestroyWindow(state.display, node.mapped().xid);
    }
    XFreeColormap(state.display, node.mapped().colormap);
    XFlush(state.display);
}

// Where the server has the window, and for a top-level window its frame, as far as the window
// manager tells it. A window the server no longer knows is where the tree last had it.
bool WindowRect(HWND window, RECT* rect) {
    State& state = TheState();
    const Native* native = NativeOf(window);
    if (native == nullptr || native->gone) {
        return false;
    }
    int x = 0;
    int y = 0;
    ::Window child = None;
    XTranslateCoordinates(state.display, native->xid, RootWindow(state.display, state.screen), 0,
                          0, &x, &y, &child);
    *rect = RECT{x, y, x + window->width, y + window->height};
    if (window->parent != nullptr) {
        return true;
    }
    const std::vector<long> extents =
        ReadProperty(native->xid, state.netFrameExtents, XA_CARDINAL, 4);
    if (extents.size() == 4) {
        rect->left -= static_cast<LONG>(extents[0]);
        rect->right += static_cast<LONG>(extents[1]);
        rect->top -= static_cast<LONG>(extents[2]);
        rect->bottom += static_cast<LONG>(extents[3]);
    }
    return true;
}

void ShowIcons(HWND window) {
    State& state = TheState();
    const Native* native = NativeOf(window);
    if (native == nullptr || native->gone) {
        return;
    }
    std::vector<long> data = IconProperty(window->bigIcon);
    std::vector<long> small = IconProperty(window->smallIcon);
    if (window->smallIcon != window->bigIcon) {
        data.insert(data.end(), small.begin(), small.end());
    }
    if (data.empty()) {
        XDeleteProperty(state.display, native->xid, state.netWmIcon);
        return;
    }
    XChangeProperty(state.display, native->xid, state.netWmIcon, XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

void ScreenSize(int* width, int* height) {
    const State& state = TheState();
    *width = DisplayWidth(state.display, state.screen);
    *height = DisplayHeight(state.display, state.screen);
}

int Dpi() {
    return TheState().dpi;
}

void MarkGone(HWND window) {
    if (Native* native = NativeOf(window)) {
        native->gone = true;
    }
    ReleaseSurface(window);
    for (HWND child : window->children) {
        MarkGone(child);
    }
}

}  // namespace

extern const window_tree::Hooks kHooks{
    .now = SteadyNow,
    .windowDC = window_tree::NumberedDC,
    .topLevelCreated = TopLevelCreated,
    .topLevelShown = TopLevelShown,
    .windowDestroyed = WindowDestroyed,
    .windowRect = WindowRect,
    .iconsChanged = ShowIcons,
    .eraseBackground = EraseBackground,
    .screenSize = ScreenSize,
    .dpi = Dpi,
    .placesTopLevels = true,
};

unsigned long PixelOf(Visual* visual, std::uint32_t rgb) {
    auto channel = [](unsigned long mask, std::uint32_t value) {
        if (mask == 0) {
            return 0ul;
        }
        int shift = 0;
        while (((mask >> shift) & 1) == 0) {
            ++shift;
        }
        int bits = 0;
        while (((mask >> (shift + bits)) & 1) != 0) {
            ++bits;
        }
        const unsigned long scaled = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
        return (scaled << shift) & mask;
    };
    return channel(visual->red_mask, (rgb >> 16) & 0xFF) |
           channel(visual->green_mask, (rgb >> 8) & 0xFF) | channel(visual->blue_mask, rgb & 0xFF);
}

void WindowGone(HWND window) {
    const Native* native = NativeOf(window);
    if (native == nullptr || native->gone) {
        return;
    }
    MarkGone(window);
    if (window->parent == nullptr && !window->destroying) {
        window_tree::Queue().Post(window, WM_CLOSE, 0, 0);
    }
}

void RecreateWithVisual(HWND window, Visual* visual, int depth) {
    State& state = TheState();
    Native* native = NativeOf(window);
    if (native == nullptr || native->visual == visual) {
        return;
    }
    const Native* parent = window->parent != nullptr ? NativeOf(window->parent) : nullptr;
    const ::Window parentXid =
        parent != nullptr ? parent->xid : RootWindow(state.display, state.screen);
    XWindowAttributes old{};
    XGetWindowAttributes(state.display, native->xid, &old);
    const ::Window oldXid = native->xid;
    const Colormap oldColormap = native->colormap;
    // Only the frames draw the surface: no background for the server to flash on exposure.
    CreateXWindow(window, *native, parentXid, visual, depth, std::nullopt, old.your_event_mask);
    for (HWND child : window->children) {
        if (const Native* childNative = NativeOf(child)) {
            XReparentWindow(state.display, childNative->xid, native->xid, child->x, child->y);
        }
    }
    if (old.map_state != IsUnmapped) {
        XMapWindow(state.display, native->xid);
    }
    XDestroyWindow(state.display, oldXid);
    XFreeColormap(state.display, oldColormap);
}

// Reads the minimised state from the window manager's properties: WM_STATE iconic, or
// _NET_WM_STATE hidden. Without a window manager neither exists and the window is not iconic.
bool ReadIconic(const Native& native) {
    const State& state = TheState();
    const std::vector<long> wmState = ReadProperty(native.xid, state.wmState, state.wmState, 2);
    if (!wmState.empty() && wmState[0] == IconicState) {
        return true;
    }
    const std::vector<long> netWmState = ReadProperty(native.xid, state.netWmState, XA_ATOM, 64);
    return std::find(netWmState.begin(), netWmState.end(),
                     static_cast<long>(state.netWmStateHidden)) != netWmState.end();
}

}  // namespace x11
