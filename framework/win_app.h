// CWinApp: the application object. Its constructor makes it the program's one application;
// the program entry (AfxWinMain) connects to the window system and calls InitInstance.
#pragma once

#include <string>

#include "framework/wnd.h"

// The framework's help command.
constexpr UINT ID_HELP = 0xE146;

// m_dwRestartManagerSupportFlags: restart the application after a crash or an update.
constexpr DWORD AFX_RESTART_MANAGER_SUPPORT_RESTART = 0x01;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    // Set-up of the application; FALSE ends it without a message loop.
    virtual BOOL InitInstance();
    // The message loop, entered when InitInstance returns TRUE; its result is the exit status.
    virtual int Run();
    virtual int ExitInstance();

    HICON LoadIcon(UINT id) const;
    // Where the framework would keep its settings. Nothing is stored: the key is recorded only.
    void SetRegistryKey(LPCSTR key);

    // The help command; there is no help to show.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;  // cleared when its window or object goes
    LPCSTR m_pszAppName;
    LPCSTR m_pszRegistryKey = nullptr;
    DWORD m_dwRestartManagerSupportFlags = 0;

private:
    std::string appName_;
    std::string registryKey_;

    DECLARE_MESSAGE_MAP()
};

// The application object, or null before it is constructed.
CWinApp* AfxGetApp();
// The module whose resources the program uses: this program.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Allows hosting of ActiveX controls. Nothing of ours hosts any; the call is recorded.
void AfxEnableControlContainer();
bool AfxControlContainerEnabled();

// The program entry: connects to the window system (a one-line message and status 1 if it
// cannot), then runs the application object. Returns the exit status.
int AfxWinMain(int argc, char* argv[]);
