// The windows of the window tree: rectangles in pixels made from dialog templates with the
// dialog base units of the backend's DPI (96 unless it says otherwise), the geometry Linux gives
// them, their destruction and their default processing. See window_tree.h.
#include "platform/common/window_tree.h"

#include <algorithm>
#include <memory>

#include "platform/backend.h"

namespace {

// The shell font at 96 DPI; CSS pixels are 96 to the inch as well.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Until a backend puts its hooks in use, the clock stands still.
MessageQueue::Time Zero() {
    return MessageQueue::Time{0};
}

// Only the clock is set. The other hook pointers stay null, so each use of them has to test for
// null first.
constexpr window_tree::Hooks kNoHooks{.now = Zero};

struct Tree {
    const window_tree::Hooks* hooks = &kNoHooks;
    // Every window ever made, destroyed ones included, so that a stale handle never names a
    // new window.
    std::vector<std::unique_ptr<HWND__>> windows;
    MessageQueue queue;
};

Tree& TheTree() {
    // Built on the first call, so a backend may call Use while the program's static objects are
    // still being set up.
    static Tree tree;
    return tree;
}

int Dpi() {
    return TheTree().hooks->dpi != nullptr ? TheTree().hooks->dpi() : 96;
}

// Sends WM_DESTROY to the window before its children get theirs, then finishes the children before
// the window itself. The object stays in Tree::windows afterwards; only its flags and links
// change.
void Destroy(HWND window) {
    // The window still counts as live during WM_DESTROY, so a procedure that calls DestroyWindow
    // on it again arrives here and must be turned back.
    if (window->destroying) {
        return;
    }
    window->destroying = true;
    window_tree::SendMessage(window, WM_DESTROY, 0, 0);
    // The procedure may have destroyed some of them already.
    const std::vector<HWND> children = window->children;
    // Each child erases itself from window->children as it goes, which would upset a loop over
    // that list; hence the copy.
    for (HWND child : children) {
        Destroy(child);
    }
    // Set before the queue is cleared: from here on PostMessage, SetTimer and InvalidateRect
    // refuse the window, so nothing new can be queued for it.
    window->destroyed = true;
    TheTree().queue.ForgetWindow(window);
    if (TheTree().hooks->windowDestroyed != nullptr) {
        TheTree().hooks->windowDestroyed(window);
    }
    if (window->parent != nullptr) {
        std::erase(window->parent->children, window);
    }
    window->children.clear();
}

}  // namespace

namespace window_tree {

void Use(const Hooks& hooks) {
    TheTree().hooks = &hooks;
}

const Hooks& UsedHooks() {
    return *TheTree().hooks;
}

MessageQueue& Queue() {
    return TheTree().queue;
}

// The parent is not checked here, so the caller passes a live one or null. The tree owns the
// object through a unique_ptr, which keeps the returned handle valid while the vector grows.
HWND NewWindow(HWND parent, int x, int y, int width, int height) {
    auto w = std::make_unique<HWND__>();
    w->parent = parent;
    const bool placed = parent != nullptr || TheTree().hooks->placesTopLevels;
    w->x = placed ? x : 0;
    w->y = placed ? y : 0;
    w->width = std::max(width, 0);
    w->height = std::max(height, 0);
    TheTree().windows.push_back(std::move(w));
    HWND window = TheTree().windows.back().get();
    if (parent != nullptr) {
        parent->children.push_back(window);
    }
    return window;
}

bool IsLive(HWND window) {
    if (window == nullptr) {
        return false;
    }
    // Destroyed windows are still in the list, so a match alone is not enough. The flag is read
    // only after the address has matched.
    for (const auto& w : TheTree().windows) {
        if (w.get() == window) {
            return !w->destroyed;
        }
    }
    return false;
}

HWND TopLevelOf(HWND window) {
    if (!IsLive(window)) {
        return nullptr;
    }
    while (window->parent != nullptr) {
        window = window->parent;
    }
    return window;
}

HWND NewestTopLevel() {
    auto& windows = TheTree().windows;
    // Windows are appended as they are made, so the first match from the back is the newest.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        if ((*w)->parent == nullptr && !(*w)->destroyed) {
            return w->get();
        }
    }
    return nullptr;
}

// Adds up the offsets along the parent chain: a control at 10, 20 in a dialog at 100, 50 gives
// 110, 70. Null gives 0, 0; any other handle must be live, as it is read unchecked.
POINT ScreenOrigin(HWND window) {
    POINT p{0, 0};
    for (HWND w = window; w != nullptr; w = w->parent) {
        p.x += w->x;
        p.y += w->y;
    }
    return p;
}

HDC NumberedDC(HWND window) {
    // The device context is the window's own address under another type, so there is no second
    // object to release and it lapses with the window.
    return IsLive(window) ? reinterpret_cast<HDC>(window) : nullptr;
}

HWND WindowOfNumberedDC(HDC dc) {
    HWND window = reinterpret_cast<HWND>(dc);
    return IsLive(window) ? window : nullptr;
}

LPARAM SizeParam(int width, int height) {
    // 640 by 480 gives 0x01E00280. The WORD casts cut both values to 16 bits, so that a large
    // width cannot spill into the height.
    return static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(height)) << 16) |
                               static_cast<WORD>(width));
}

void Reset() {
    // Frees the windows directly: no WM_DESTROY is sent and no windowDestroyed hook runs. The
    // hooks stay in use.
    TheTree().windows.clear();
    TheTree().queue = MessageQueue{};
}

HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc,
                              LPARAM param) {
    const DialogTemplate* t = dialogTemplate;
    // The whole template is checked before the first window is made, so a refusal leaves nothing
    // to undo.
    if (t == nullptr || t->cx < 0 || t->cy < 0 || t->itemCount < 0 ||
        (t->itemCount > 0 && t->items == nullptr) || (parent != nullptr && !IsLive(parent))) {
        return nullptr;
    }
    for (int i = 0; i < t->itemCount; ++i) {
        if (t->items[i].cx < 0 || t->items[i].cy < 0) {
            return nullptr;
        }
    }
    // A dialog with an owner is placed relative to the owner's client area, but stays a
    // top-level window unless its template makes it a child.
    const LONG baseUnits = GetDialogBaseUnits();
    const int baseX = baseUnits & 0xFFFF;
    const int baseY = (baseUnits >> 16) & 0xFFFF;
    const bool child = parent != nullptr && (t->style & WS_CHILD) != 0;
    const POINT origin =
        parent != nullptr && !child ? window_tree::ScreenOrigin(parent) : POINT{0, 0};
    // An owned dialog gets a null parent and the owner is not recorded, so destroying the owner
    // does not destroy the dialog.
    HWND dialog = window_tree::NewWindow(
        child ? parent : nullptr, origin.x + DialogUnitsToPixelsX(t->x, baseX),
        origin.y + DialogUnitsToPixelsY(t->y, baseY), DialogUnitsToPixelsX(t->cx, baseX),
        DialogUnitsToPixelsY(t->cy, baseY));
    dialog->style = t->style;
    dialog->exStyle = t->exStyle;
    dialog->title = t->caption != nullptr ? t->caption : "";
    dialog->proc = proc;
    // Controls join the dialog's children in template order, which makes the first item the one
    // WM_INITDIALOG receives below.
    for (int i = 0; i < t->itemCount; ++i) {
        const DialogItemTemplate& item = t->items[i];
        HWND control = window_tree::NewWindow(
            dialog, DialogUnitsToPixelsX(item.x, baseX), DialogUnitsToPixelsY(item.y, baseY),
            DialogUnitsToPixelsX(item.cx, baseX), DialogUnitsToPixelsY(item.cy, baseY));
        control->style = item.style;
        control->exStyle = item.exStyle;
        control->id = item.id;
        control->windowClass = item.windowClass != nullptr ? item.windowClass : "";
        control->title = item.title != nullptr ? item.title : "";
    }
    if (!child && TheTree().hooks->topLevelCreated != nullptr) {
        TheTree().hooks->topLevelCreated(dialog);
    }
    HWND first = dialog->children.empty() ? nullptr : dialog->children.front();
    window_tree::SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed the dialog while handling WM_INITDIALOG; the caller then
    // gets null instead of a dead handle.
    if (!IsLive(dialog)) {
        return nullptr;
    }
    if ((t->style & WS_VISIBLE) != 0) {
        if (!child && TheTree().hooks->topLevelShown != nullptr) {
            TheTree().hooks->topLevelShown(dialog);
        }
        window_tree::InvalidateRect(dialog, nullptr, TRUE);
    }
    return dialog;
}

BOOL DestroyWindow(HWND window) {
    if (!IsLive(window)) {
        return FALSE;
    }
    Destroy(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return IsLive(window) ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    if (!IsLive(dialog)) {
        return nullptr;
    }
    // Looks at direct children only; of several with the same id, the one made first wins.
    for (HWND child : dialog->children) {
        if (child->id == id) {
            return child;
        }
    }
    return nullptr;
}

LONG GetDialogBaseUnits() {
    const int dpi = Dpi();
    // Horizontal unit in the low word, vertical in the high one. At 144 DPI they are 9 and 20, as
    // MulDiv rounds 19.5 up.
    return static_cast<LONG>(MulDiv(kBaseUnitX, dpi, 96) | (MulDiv(kBaseUnitY, dpi, 96) << 16));
}

BOOL GetClientRect(HWND window, RECT* rect) {
    if (!IsLive(window) || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->width, window->height};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!IsLive(window) || rect == nullptr) {
        return FALSE;
    }
    // The backend's answer goes first; the tree's own rectangle serves when there is no hook or it
    // returns false.
    if (TheTree().hooks->windowRect != nullptr && TheTree().hooks->windowRect(window, rect)) {
        return TRUE;
    }
    const POINT p = window_tree::ScreenOrigin(window);
    *rect = RECT{p.x, p.y, p.x + window->width, p.y + window->height};
    return TRUE;
}

BOOL IsIconic(HWND window) {
    return IsLive(window) && window->parent == nullptr && window->iconic ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
    int width = 0;
    int height = 0;
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return MulDiv(32, Dpi(), 96);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return MulDiv(16, Dpi(), 96);
        case SM_CXSCREEN:
        case SM_CYSCREEN:
            // Without the hook both sizes stay 0, and so does the metric.
            if (TheTree().hooks->screenSize != nullptr) {
                TheTree().hooks->screenSize(&width, &height);
            }
            return index == SM_CXSCREEN ? width : height;
        default:
            return 0;
    }
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsLive(window)) {
        return 0;
    }
    switch (message) {
        case WM_SETICON: {
            // A reference, so the assignment below changes the window itself. Any wParam other
            // than ICON_BIG selects the small icon.
            HICON& slot = wParam == ICON_BIG ? window->bigIcon : window->smallIcon;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            if (TheTree().hooks->iconsChanged != nullptr) {
                TheTree().hooks->iconsChanged(window);
            }
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // BeginPaint takes the window off the queue's paint list. Without it Take would return
            // the same WM_PAINT again and again, and timers would never get their turn.
            window_tree::BeginPaint(window, &paint);
            window_tree::EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
        case WM_ICONERASEBKGND:
            if (TheTree().hooks->eraseBackground != nullptr) {
                TheTree().hooks->eraseBackground(window);
            }
            return 1;
        case WM_CLOSE:
            // A procedure that wants to keep its window open must handle WM_CLOSE itself and not
            // pass it on to here.
            window_tree::DestroyWindow(window);
            return 0;
        default:
            return 0;
    }
}

}  // namespace window_tree
