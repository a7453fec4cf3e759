// The application object and the program entry that runs it.
#include "framework/win_app.h"

#include "platform/program_services.h"

#include <cstdio>
#include <cstring>

namespace {

CWinApp* theApplication = nullptr;
bool controlContainerEnabled = false;

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCSTR appName) : appName_(appName != nullptr ? appName : "") {
    // Points into appName_, so it lives as long as this object; a null name stays null here.
    m_pszAppName = appName != nullptr ? appName_.c_str() : nullptr;
    theApplication = this;
}

CWinApp::~CWinApp() {
    // An application constructed later has taken over the pointer and must keep it.
    if (theApplication == this) {
        theApplication = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG message;
    BOOL got;
    // GetMessage gives 0 for WM_QUIT but -1 for an error, which a plain truth test would take for
    // a message.
    while ((got = ::GetMessage(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) {
            ExitInstance();
            return 1;
        }
        ::DispatchMessage(&message);
        CWnd::DeleteTempMap();
    }
    ExitInstance();
    // The status given to PostQuitMessage; CDialog::DoModal posts it again when its own loop takes
    // the quit. ExitInstance's result is not used here.
    return static_cast<int>(message.wParam);
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

void CWinApp::SetRegistryKey(LPCSTR key) {
    if (key == nullptr) {
        return;
    }
    registryKey_ = key;
    // Taken anew after each assignment, which may move the string's storage.
    m_pszRegistryKey = registryKey_.c_str();
}

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return theApplication;
}

HINSTANCE AfxGetInstanceHandle() {
    return ::GetModuleHandle(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

void AfxEnableControlContainer() {
    controlContainerEnabled = true;
}

bool AfxControlContainerEnabled() {
    return controlContainerEnabled;
}

int AfxWinMain(int argc, char* argv[]) {
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "vestrimo";
    // Messages carry the bare name: "/usr/bin/demo" becomes "demo".
    if (const char* slash = std::strrchr(program, '/')) {
        program = slash + 1;
    }
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fprintf(stderr, "%s: no application object\n", program);
        return 1;
    }
    if (const char* failure = StartWindowSystem()) {
        std::fprintf(stderr, "%s: %s\n", program, failure);
        return 1;
    }
    // Run is skipped here, so ExitInstance is called directly and its result, 0 unless overridden,
    // is the exit status.
    if (!app->InitInstance()) {
        return app->ExitInstance();
    }
    return app->Run();
}
