// CVestrimoDlg: the main window. Its static control hosts the engine's drawing surface, and
// every tick of the frame timer draws one frame.
#pragma once

#include "framework/framework.h"
#include "res/resource.h"

class CVestrimoDlg : public CDialogEx {
public:
    explicit CVestrimoDlg(CWnd* parent = nullptr);
    ~CVestrimoDlg() override;

    enum { IDD = IDD_MAIN_DIALOG };

protected:
    void DoDataExchange(CDataExchange* dataExchange) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR nIDEvent);

    HICON m_hAppIcon;

    DECLARE_MESSAGE_MAP()
};
