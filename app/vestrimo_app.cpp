// The application object: framework set-up, then the main dialog, run modally.
#include "app/vestrimo_app.h"

#include "app/vestrimo_dlg.h"

BEGIN_MESSAGE_MAP(CVestrimoApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CVestrimoApp::CVestrimoApp() : CWinApp(nullptr) {
    m_dwRestartManagerSupportFlags = AFX_RESTART_MANAGER_SUPPORT_RESTART;
}

CVestrimoApp::~CVestrimoApp() = default;

CVestrimoApp theApp;

BOOL CVestrimoApp::InitInstance() {
    INITCOMMONCONTROLSEX initControls;
    initControls.dwSize = sizeof(initControls);
    initControls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&initControls);

    CWinApp::InitInstance();

    AfxEnableControlContainer();

    CShellManager* shellManager = new CShellManager;

    SetRegistryKey("Local AppWizard-Generated Applications");

    CVestrimoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    delete shellManager;

    // The dialog has ended: leave instead of entering a message loop.
    return FALSE;
}
