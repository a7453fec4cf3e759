// CWnd: a framework object attached to a window of the window system. It routes the
// window's messages through the message maps of its class chain, and wraps the window
// functions the application calls on itself.
#pragma once

#include <memory>
#include <unordered_map>

#include "framework/message_map.h"

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The framework object of a window: the one attached to it, else a temporary one that
    // lives until the current message has been handled. Null for a null handle.
    static CWnd* FromHandle(HWND window);
    // Only the attached one, or null.
    static CWnd* FromHandlePermanent(HWND window);
    // Forgets the temporary objects; the modal loop calls it after each message.
    static void DeleteTempMap();

    BOOL Attach(HWND window);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }

    CWnd* GetDlgItem(int id) const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    HICON SetIcon(HICON icon, BOOL bigIcon);
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    BOOL IsIconic() const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC timerProc);
    BOOL KillTimer(UINT_PTR id);
    virtual BOOL DestroyWindow();

    // Routes one message of this window: WM_COMMAND to OnCommand, others to the first entry
    // of the message maps, and what no entry takes to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL PreTranslateMessage(MSG* message);

protected:
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();

    void OnPaint();
    void OnTimer(UINT_PTR id);
    HCURSOR OnQueryDragIcon();
    void OnClose();

private:
    struct CurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage current_;

    static std::unordered_map<HWND, CWnd*>& PermanentMap();
    static std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap();
};

// The window procedure the framework gives the window system for its windows: finds the
// attached CWnd (a dialog attaches itself on WM_INITDIALOG through lParam) and calls its
// WindowProc; after WM_DESTROY the object is detached and no longer the application's main
// window.
LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
