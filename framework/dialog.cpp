// The modal dialog: creation from the template, the modal loop and the default commands.
#include "framework/dialog.h"

#include "framework/win_app.h"
#include "platform/program_services.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialogEx::CDialogEx(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

INT_PTR CDialog::DoModal() {
    // Set before creation: OnInitDialog may already end the dialog.
    continueModal_ = true;
    modalResult_ = -1;
    const HWND parent = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    const HWND window = CreateDialogResource(AfxGetResourceHandle(), m_nIDHelp, parent, AfxWndProc,
                                             reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        continueModal_ = false;
        return -1;
    }

    MSG message;
    while (continueModal_) {
        const BOOL got = ::GetMessage(&message, nullptr, 0, 0);
        if (got == -1) {
            modalResult_ = -1;
            break;
        }
        if (got == 0) {
            // Leave the quit request for the loop outside this one.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!PreTranslateMessage(&message)) {
            ::DispatchMessage(&message);
        }
        DeleteTempMap();
    }
    continueModal_ = false;
    DestroyWindow();
    DeleteTempMap();
    return modalResult_;
}

void CDialog::EndDialog(int result) {
    modalResult_ = result;
    continueModal_ = false;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dataExchange(this, saveAndValidate);
    DoDataExchange(&dataExchange);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        return OnInitDialog();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The keyboard interface of a dialog, the dialog manager's: Esc cancels, Enter confirms.
BOOL CDialog::PreTranslateMessage(MSG* message) {
    return ::IsDialogMessage(m_hWnd, message);
}

// Commands the dialog does not handle go on to the application object.
BOOL CDialog::OnCmdMsg(UINT id) {
    if (CWnd::OnCmdMsg(id)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id);
}

// The close box of a dialog is a cancel; everything else is the dialog manager's.
LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return ::DialogDefaultProc(m_hWnd, message, wParam, lParam);
}
