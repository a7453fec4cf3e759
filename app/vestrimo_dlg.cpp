// The main dialog: rendering context on the host control, the frame timer and its frames,
// and the icon painted while minimised.
#include "app/vestrimo_dlg.h"

#include "app/demo_scene.h"
#include "engine/render_engine.h"

BEGIN_MESSAGE_MAP(CVestrimoDlg, CDialogEx)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_TIMER()
END_MESSAGE_MAP()

CVestrimoDlg::CVestrimoDlg(CWnd* parent) : CDialogEx(IDD_MAIN_DIALOG, parent) {
    m_hAppIcon = AfxGetApp()->LoadIcon(IDR_APP_ICON);
}

CVestrimoDlg::~CVestrimoDlg() = default;

void CVestrimoDlg::DoDataExchange(CDataExchange* dataExchange) {
    CDialogEx::DoDataExchange(dataExchange);
}

BOOL CVestrimoDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    SetIcon(m_hAppIcon, TRUE);
    SetIcon(m_hAppIcon, FALSE);

    // The drawing surface takes the host control's outer size.
    CWnd* host = GetDlgItem(IDC_RENDER_HOST);
    CRect hostRect;
    host->GetWindowRect(&hostRect);
    g_engine.Create(host->GetSafeHwnd(), hostRect.Width(), hostRect.Height(), 16, 32);
    g_engine.InitState();

    // ---- Demonstration: scene set-up.
    DemoSetUp();

    SetTimer(ID_FRAME_TIMER, 40, nullptr);
    return TRUE;
}

// One frame for every timer message, whatever its id.
void CVestrimoDlg::OnTimer(UINT_PTR nIDEvent) {
    g_engine.Clear(1, 1);

    // ---- Demonstration: per-frame scene work (placement, update, render).
    DemoFrame();

    g_engine.Present();

    // ---- Demonstration: advance of the animation.
    DemoAdvance();

    CDialogEx::OnTimer(nIDEvent);
}

// Minimised, the window shows the icon centred in its client area.
void CVestrimoDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);

        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;

        dc.DrawIcon(x, y, m_hAppIcon);
    } else {
        CDialogEx::OnPaint();
    }
}

// The cursor shown while the minimised window is dragged.
HCURSOR CVestrimoDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hAppIcon);
}
