// CDialog and CDialogEx: a window made from a dialog template and run modally. The modal
// loop ends through EndDialog; Esc and the close box end it with IDCANCEL, Enter with IDOK,
// which is the default handling a dialog gets without handlers of its own.
#pragma once

#include "framework/wnd.h"

// What DoDataExchange is asked to do: fill the controls from the members, or the reverse.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Creates the dialog from its template, runs the modal loop until EndDialog, destroys
    // the window and returns EndDialog's result; -1 if the dialog could not be made or the
    // window system went away.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnCmdMsg(UINT id) override;

protected:
    virtual void DoDataExchange(CDataExchange* dataExchange);
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

private:
    bool continueModal_ = false;
    INT_PTR modalResult_ = -1;

    DECLARE_MESSAGE_MAP()
};

// The extended dialog: the same behaviour here; it exists so that dialogs derive from the
// class they name.
class CDialogEx : public CDialog {
public:
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr);

    DECLARE_MESSAGE_MAP()
};
