// Message routing of framework windows and the handle maps that find them.
#include "framework/wnd.h"

#include "framework/win_app.h"

namespace {

// The application's main window must not name a window, or an object, that is gone.
void ForgetMainWindow(const CWnd* wnd) {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == wnd) {
        app->m_pMainWnd = nullptr;
    }
}

}  // namespace

// A function-local static is built on first use, so a window object with static lifetime can
// attach during start-up. The pointers here own nothing: Detach has to remove an entry before its
// object goes.
std::unordered_map<HWND, CWnd*>& CWnd::PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::unordered_map<HWND, std::unique_ptr<CWnd>>& CWnd::TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}

// By now the derived parts are gone, so messages sent by the destruction reach CWnd's own virtual
// functions, not a derived class's overrides.
CWnd::~CWnd() {
    ForgetMainWindow(this);
    if (m_hWnd != nullptr) {
        // Still attached: the window must not outlive the object that answers its messages.
        const HWND window = m_hWnd;
        if (::IsWindow(window)) {
            ::DestroyWindow(window);
        }
        // Does nothing if WM_DESTROY already detached the object; otherwise it removes the map
        // entry that would be left dangling.
        Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    const auto it = PermanentMap().find(window);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    if (CWnd* attached = FromHandlePermanent(window)) {
        return attached;
    }
    // Indexing inserts an empty pointer for a new handle, so repeated lookups share one object
    // until DeleteTempMap.
    std::unique_ptr<CWnd>& temporary = TemporaryMap()[window];
    if (!temporary) {
        temporary = std::make_unique<CWnd>();
        // Set directly, not through Attach: a temporary in the permanent map would start receiving
        // the window's messages.
        temporary->m_hWnd = window;
    }
    return temporary.get();
}

void CWnd::DeleteTempMap() {
    for (auto& [window, temporary] : TemporaryMap()) {
        temporary->m_hWnd = nullptr;  // a temporary never destroys the window it names
    }
    TemporaryMap().clear();
}

BOOL CWnd::Attach(HWND window) {
    // Keeps object and window one to one; even attaching the same pair twice returns FALSE.
    if (window == nullptr || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr) {
        return FALSE;
    }
    m_hWnd = window;
    PermanentMap()[window] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND window = m_hWnd;
    if (window != nullptr) {
        PermanentMap().erase(window);
        m_hWnd = nullptr;
    }
    return window;
}

// The result may be a temporary, so callers must not keep it beyond the current message.
CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::GetClientRect(RECT* rect) const {
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(RECT* rect) const {
    ::GetWindowRect(m_hWnd, rect);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    return ::SetTimer(m_hWnd, id, elapse, timerProc);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // WM_DESTROY reaches AfxWndProc, which detaches this object.
    const HWND window = m_hWnd;
    const BOOL destroyed = ::DestroyWindow(window);
    // Still set if WM_DESTROY did not come through AfxWndProc to this object, as with a temporary.
    if (m_hWnd == window) {
        Detach();
    }
    return destroyed;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler can send this window another message before it returns. Saving the outer message
    // on the stack lets a later Default() in that handler still forward its own message, not the
    // nested one.
    const CurrentMessage outer = current_;
    current_ = CurrentMessage{message, wParam, lParam};
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) {
            result = DefWindowProc(message, wParam, lParam);
        }
    } else if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0)) {
        result = entry->handler(this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    current_ = outer;
    return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // The low word is the command id; the notification code above it is dropped, so 0x00010064 is
    // routed as command 100.
    return OnCmdMsg(static_cast<UINT>(wParam & 0xFFFF));
}

// Meaningful only inside WindowProc, which fills current_; it forwards the original parameters,
// whatever the handler did with its own.
LRESULT CWnd::Default() {
    return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

void CWnd::OnPaint() {
    Default();
}

void CWnd::OnTimer(UINT_PTR) {
    Default();
}

HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}

void CWnd::OnClose() {
    Default();
}

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    // Until this message binds the object, earlier ones find no CWnd and get the system's default
    // processing.
    if (wnd == nullptr && message == WM_INITDIALOG && lParam != 0) {
        wnd = reinterpret_cast<CWnd*>(lParam);
        wnd->Attach(window);
    }
    if (wnd == nullptr) {
        return ::DefWindowProc(window, message, wParam, lParam);
    }
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // Detaching waits until the handler has run, so it can still use m_hWnd. The object must
    // survive its WM_DESTROY handler, as it is used here afterwards.
    if (message == WM_DESTROY) {
        ForgetMainWindow(wnd);
        wnd->Detach();
    }
    return result;
}
