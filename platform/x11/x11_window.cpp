// Windows on X11: the connection, dialogs made from templates with their controls as child
// windows, geometry, the minimised state the window manager reports, and the icon property.
//
// The X11 backend (backend.h), what it does and leaves out:
// - windows: real X windows, controls as child windows; the window manager's frame, close
//   box and minimised state (WM_STATE, _NET_WM_STATE) reported as WM_CLOSE and WM_SIZE
// - messages: the X events and the timers in one wait on the connection (x11_messages)
// - painting: the dialog face and icons drawn with Xlib (x11_paint)
// - icons: handed to the server as _NET_WM_ICON; DrawIcon blends the image itself
// - OpenGL: GLX on the window's own visual (x11_gl)
// - start-up: opens DISPLAY; the DPI from Xft.dpi when the manifest asks for it, else 96;
//   the Linux program tries it where DISPLAY is set (x11_table)
// - not done: keyboard input beyond Escape and Return, mouse input: the dialog needs none
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/x11/x11_state.h"

namespace x11 {

State& TheState() {
    static State state;
    return state;
}

Window* FindWindow(HWND handle) {
    State& state = TheState();
    const auto it = state.windows.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == state.windows.end() ? nullptr : it->second.get();
}

Window* FindWindow(HDC dc) {
    return FindWindow(reinterpret_cast<HWND>(dc));
}

HDC DeviceContextOf(const Window& window) {
    return reinterpret_cast<HDC>(window.handle);
}

MessageQueue::Time Now() {
    return std::chrono::duration_cast<MessageQueue::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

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

HWND AddWindow(std::unique_ptr<Window> window) {
    State& state = TheState();
    const std::uintptr_t number = state.nextHandle++;
    window->handle = reinterpret_cast<HWND>(number);
    const HWND handle = window->handle;
    state.windows[number] = std::move(window);
    return handle;
}

// Creates the X window behind `window` as its child of `parent`, with a colormap of its own.
// Without a background the server paints nothing on exposure: for a surface only its owner
// draws.
void CreateXWindow(Window& window, ::Window parent, Visual* visual, int depth,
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
    window.colormap =
        XCreateColormap(state.display, RootWindow(state.display, state.screen), visual, AllocNone);
    attributes.colormap = window.colormap;
    window.xid = XCreateWindow(state.display, parent, window.x, window.y,
                               static_cast<unsigned>(std::max(window.width, 1)),
                               static_cast<unsigned>(std::max(window.height, 1)), 0, depth,
                               InputOutput, visual, mask, &attributes);
}

void SetTopLevelProperties(const Window& window, const DialogTemplate& dialogTemplate) {
    State& state = TheState();
    Display* display = state.display;
    const char* caption = dialogTemplate.caption != nullptr ? dialogTemplate.caption : "";
    XStoreName(display, window.xid, caption);
    XChangeProperty(display, window.xid, state.netWmName, state.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption),
                    static_cast<int>(std::char_traits<char>::length(caption)));

    char resName[] = "vestrimo";
    char resClass[] = "Vestrimo";
    XClassHint classHint{resName, resClass};
    XSetClassHint(display, window.xid, &classHint);

    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(display, window.xid, &wmHints);

    XSizeHints sizeHints{};
    sizeHints.flags = PPosition | PSize;
    sizeHints.x = window.x;
    sizeHints.y = window.y;
    sizeHints.width = window.width;
    sizeHints.height = window.height;
    if ((dialogTemplate.style & WS_THICKFRAME) == 0) {
        sizeHints.flags |= PMinSize | PMaxSize;
        sizeHints.min_width = sizeHints.max_width = window.width;
        sizeHints.min_height = sizeHints.max_height = window.height;
    }
    XSetWMNormalHints(display, window.xid, &sizeHints);

    Atom protocols[] = {state.wmDeleteWindow};
    XSetWMProtocols(display, window.xid, protocols, 1);

    // An application window: listed in the taskbar, not a transient dialog of another.
    if ((dialogTemplate.exStyle & WS_EX_APPWINDOW) != 0) {
        const Atom normal = XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
        XChangeProperty(display, window.xid, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                        XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&normal), 1);
    }

    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window.xid, state.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// Children first, then the window itself; its X window and colormap go with it.
void DestroyTree(Window* window, bool sendDestroy) {
    State& state = TheState();
    if (window->destroying) {
        return;  // already on its way: a window is destroyed once
    }
    window->destroying = true;
    const HWND handle = window->handle;
    if (sendDestroy && window->proc != nullptr) {
        window->proc(handle, WM_DESTROY, 0, 0);
    }
    // By handle: the procedure may have destroyed some of them already.
    std::vector<HWND> children;
    for (const Window* child : window->children) {
        children.push_back(child->handle);
    }
    for (const HWND child : children) {
        if (Window* live = FindWindow(child)) {
            DestroyTree(live, sendDestroy);
        }
    }
    state.queue.ForgetWindow(handle);
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    }
    ReleaseSurface(*window);
    if (!window->gone) {
        XDestroyWindow(state.display, window->xid);
    }
    XFreeColormap(state.display, window->colormap);
    state.windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

// The 32-bit images of an icon as _NET_WM_ICON wants them: width, height, then the pixels.
std::vector<long> IconProperty(HICON icon) {
    std::vector<long> data;
    const auto* group = reinterpret_cast<const IconGroup*>(icon);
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

void ShowIcons(const Window& window) {
    State& state = TheState();
    if (window.gone) {
        return;
    }
    std::vector<long> data = IconProperty(window.bigIcon);
    std::vector<long> small = IconProperty(window.smallIcon);
    if (window.smallIcon != window.bigIcon) {
        data.insert(data.end(), small.begin(), small.end());
    }
    if (data.empty()) {
        XDeleteProperty(state.display, window.xid, state.netWmIcon);
        return;
    }
    XChangeProperty(state.display, window.xid, state.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
}

void MarkGone(Window& window) {
    window.gone = true;
    ReleaseSurface(window);
    for (Window* child : window.children) {
        MarkGone(*child);
    }
}

}  // namespace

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

void WindowGone(Window& window) {
    if (window.gone) {
        return;
    }
    MarkGone(window);
    if (window.parent == nullptr && !window.destroying) {
        TheState().queue.Post(window.handle, WM_CLOSE, 0, 0);
    }
}

void RecreateWithVisual(Window& window, Visual* visual, int depth) {
    State& state = TheState();
    if (window.visual == visual) {
        return;
    }
    const ::Window parentXid =
        window.parent != nullptr ? window.parent->xid : RootWindow(state.display, state.screen);
    XWindowAttributes old{};
    XGetWindowAttributes(state.display, window.xid, &old);
    const ::Window oldXid = window.xid;
    const Colormap oldColormap = window.colormap;
    // Only the frames draw the surface: no background for the server to flash on exposure.
    CreateXWindow(window, parentXid, visual, depth, std::nullopt, old.your_event_mask);
    for (Window* child : window.children) {
        XReparentWindow(state.display, child->xid, window.xid, child->x, child->y);
    }
    if (old.map_state != IsUnmapped) {
        XMapWindow(state.display, window.xid);
    }
    XDestroyWindow(state.display, oldXid);
    XFreeColormap(state.display, oldColormap);
    window.visual = visual;
    window.depth = depth;
}

// Reads the minimised state from the window manager's properties: WM_STATE iconic, or
// _NET_WM_STATE hidden. Without a window manager neither exists and the window is not iconic.
bool ReadIconic(const Window& window) {
    State& state = TheState();
    bool iconic = false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(state.display, window.xid, state.wmState, 0, 2, False, state.wmState,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count >= 1) {
            iconic = reinterpret_cast<long*>(data)[0] == IconicState;
        }
        XFree(data);
        data = nullptr;
    }
    if (XGetWindowProperty(state.display, window.xid, state.netWmState, 0, 64, False, XA_ATOM,
                           &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            const Atom* atoms = reinterpret_cast<Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                iconic = iconic || atoms[i] == state.netWmStateHidden;
            }
        }
        XFree(data);
    }
    return iconic;
}

}  // namespace x11

using x11::FindWindow;
using x11::TheState;

namespace x11 {

const char* StartWindowSystem() {
    x11::State& state = TheState();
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
    XSetErrorHandler(x11::NoteProtocolError);
    XSetIOErrorHandler(x11::ConnectionLost);
    state.screen = DefaultScreen(state.display);
    const ApplicationManifest* manifest = FindManifestResource();
    state.dpi = manifest != nullptr && manifest->dpiAware ? x11::DesktopDpi(state.display) : 96;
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
    return nullptr;
}

LONG GetDialogBaseUnits() {
    const int dpi = TheState().dpi;
    const int baseX = MulDiv(6, dpi, 96);
    const int baseY = MulDiv(13, dpi, 96);
    return static_cast<LONG>((baseY << 16) | (baseX & 0xFFFF));
}

HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc,
                              LPARAM param) {
    x11::State& state = TheState();
    if (state.display == nullptr || dialogTemplate == nullptr || proc == nullptr) {
        return nullptr;
    }
    x11::Window* owner = parent != nullptr ? FindWindow(parent) : nullptr;
    if (parent != nullptr && owner == nullptr) {
        return nullptr;
    }
    const LONG baseUnits = GetDialogBaseUnits();
    const int baseX = baseUnits & 0xFFFF;
    const int baseY = (baseUnits >> 16) & 0xFFFF;
    Display* display = state.display;
    Visual* visual = DefaultVisual(display, state.screen);
    const int depth = DefaultDepth(display, state.screen);

    auto dialog = std::make_unique<x11::Window>();
    dialog->parent = nullptr;
    dialog->controlId = 0;
    dialog->style = dialogTemplate->style;
    dialog->proc = proc;
    dialog->visual = visual;
    dialog->depth = depth;
    dialog->background = x11::PixelOf(visual, x11::kDialogFace);
    dialog->x = DialogUnitsToPixelsX(dialogTemplate->x, baseX) + (owner ? owner->x : 0);
    dialog->y = DialogUnitsToPixelsY(dialogTemplate->y, baseY) + (owner ? owner->y : 0);
    dialog->width = DialogUnitsToPixelsX(dialogTemplate->cx, baseX);
    dialog->height = DialogUnitsToPixelsY(dialogTemplate->cy, baseY);
    dialog->iconic = false;
    dialog->needsErase = false;
    dialog->bigIcon = nullptr;
    dialog->smallIcon = nullptr;
    dialog->pixelFormat = 0;
    x11::CreateXWindow(*dialog, RootWindow(display, state.screen), visual, depth,
                       dialog->background,
                       ExposureMask | KeyPressMask | StructureNotifyMask | PropertyChangeMask);
    x11::Window* dialogWindow = dialog.get();
    const HWND handle = x11::AddWindow(std::move(dialog));
    x11::SetTopLevelProperties(*dialogWindow, *dialogTemplate);

    HWND firstControl = nullptr;
    for (int i = 0; i < dialogTemplate->itemCount; ++i) {
        const DialogItemTemplate& item = dialogTemplate->items[i];
        auto control = std::make_unique<x11::Window>();
        control->parent = dialogWindow;
        control->controlId = item.id;
        control->style = item.style;
        control->proc = nullptr;
        control->visual = visual;
        control->depth = depth;
        control->background = x11::PixelOf(visual, 0x000000);
        control->x = DialogUnitsToPixelsX(item.x, baseX);
        control->y = DialogUnitsToPixelsY(item.y, baseY);
        control->width = DialogUnitsToPixelsX(item.cx, baseX);
        control->height = DialogUnitsToPixelsY(item.cy, baseY);
        control->iconic = false;
        control->needsErase = false;
        control->bigIcon = nullptr;
        control->smallIcon = nullptr;
        control->pixelFormat = 0;
        // StructureNotify: the surface may be destroyed by another client on its own.
        x11::CreateXWindow(*control, dialogWindow->xid, visual, depth, control->background,
                           StructureNotifyMask);
        dialogWindow->children.push_back(control.get());
        const HWND controlHandle = x11::AddWindow(std::move(control));
        if (firstControl == nullptr) {
            firstControl = controlHandle;
        }
    }

    proc(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstControl), param);
    x11::Window* created = FindWindow(handle);
    if (created == nullptr) {
        return nullptr;  // destroyed during its set-up
    }
    if ((dialogTemplate->style & WS_VISIBLE) != 0) {
        for (x11::Window* control : created->children) {
            if ((control->style & WS_VISIBLE) != 0) {
                XMapWindow(display, control->xid);
            }
        }
        XMapWindow(display, created->xid);
        state.queue.Invalidate(handle);
    }
    XFlush(display);
    return handle;
}

BOOL DestroyWindow(HWND handle) {
    x11::Window* window = FindWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    if (window->destroying) {
        return FALSE;
    }
    x11::DestroyTree(window, true);
    XFlush(TheState().display);
    return TRUE;
}

BOOL IsWindow(HWND handle) {
    return FindWindow(handle) != nullptr ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const x11::Window* window = FindWindow(dialog);
    if (window == nullptr) {
        return nullptr;
    }
    for (const x11::Window* child : window->children) {
        if (child->controlId == id) {
            return child->handle;
        }
    }
    return nullptr;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    const x11::Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->width, window->height};
    return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    x11::State& state = TheState();
    const x11::Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) {
        return FALSE;
    }
    // The server no longer knows the window; its last known place is all there is.
    if (window->gone) {
        *rect = RECT{window->x, window->y, window->x + window->width, window->y + window->height};
        return TRUE;
    }
    int x = 0;
    int y = 0;
    ::Window child = None;
    XTranslateCoordinates(state.display, window->xid, RootWindow(state.display, state.screen), 0, 0,
                          &x, &y, &child);
    *rect = RECT{x, y, x + window->width, y + window->height};
    if (window->parent != nullptr) {
        return TRUE;
    }
    // A top-level window's frame, as far as the window manager tells it.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(state.display, window->xid, state.netFrameExtents, 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
        data != nullptr) {
        if (format == 32 && count == 4) {
            const long* extents = reinterpret_cast<long*>(data);
            rect->left -= static_cast<LONG>(extents[0]);
            rect->right += static_cast<LONG>(extents[1]);
            rect->top -= static_cast<LONG>(extents[2]);
            rect->bottom += static_cast<LONG>(extents[3]);
        }
        XFree(data);
    }
    return TRUE;
}

BOOL IsIconic(HWND handle) {
    const x11::Window* window = FindWindow(handle);
    return window != nullptr && window->parent == nullptr && window->iconic ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
    x11::State& state = TheState();
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return MulDiv(32, state.dpi, 96);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return MulDiv(16, state.dpi, 96);
        case SM_CXSCREEN:
            return state.display != nullptr ? DisplayWidth(state.display, state.screen) : 0;
        case SM_CYSCREEN:
            return state.display != nullptr ? DisplayHeight(state.display, state.screen) : 0;
        default:
            return 0;
    }
}

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    x11::Window* window = FindWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
        case WM_SETICON: {
            HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
            const HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            x11::ShowIcons(*window);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            x11::BeginPaint(handle, &paint);
            x11::EndPaint(handle, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
        case WM_ICONERASEBKGND:
            if (!window->gone) {
                XClearWindow(TheState().display, window->xid);
            }
            return 1;
        case WM_CLOSE:
            x11::DestroyWindow(handle);
            return 0;
        default:
            return 0;
    }
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const IconGroup* group =
        FindIconResource(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
    return reinterpret_cast<HICON>(const_cast<IconGroup*>(group));
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    return controls != nullptr && controls->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

}  // namespace x11
