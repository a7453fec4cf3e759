// The framework's modal dialog, message maps, command routing and program entry, run on the
// headless backend with the program's dialog template.
#include "framework/dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/win_app.h"
#include "platform/headless/headless_control.h"
#include "res/resource.h"

namespace {

using ::testing::ElementsAre;

// The first id is only in the dialog's message map and the second only in the application's, so
// the log shows how far a command travelled.
constexpr UINT ID_DIALOG_COMMAND = 3000;
constexpr UINT ID_APP_COMMAND = 4000;

// Handlers of both the dialog and the application append here, so one list gives their order
// across objects. It is global and must be cleared before each run.
std::vector<std::string> g_seen;

class TestApp : public CWinApp {
public:
    BOOL initResult = FALSE;
    int exitCode = 0;

    BOOL InitInstance() override {
        g_seen.push_back("InitInstance");
        if (initResult) {
            // The quit message is queued before the message loop begins, so the loop ends as soon
            // as it reads it and the program returns exitCode.
            PostQuitMessage(exitCode);
        }
        return initResult;
    }
    void OnAppCommand() { g_seen.push_back("app command"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(ID_APP_COMMAND, &TestApp::OnAppCommand)
END_MESSAGE_MAP()

class TestDialog : public CDialogEx {
public:
    explicit TestDialog(UINT templateId = IDD_MAIN_DIALOG) : CDialogEx(templateId) {}

    int endInInit = 0;      // non-zero: OnInitDialog ends the dialog with it
    bool withTimer = true;  // a frame timer, as the application has
    // Called on each timer tick with a count that starts at 1. It may be left empty.
    std::function<void(TestDialog&, int tick)> onTick;

protected:
    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        g_seen.push_back("OnInitDialog");
        if (endInInit != 0) {
            EndDialog(endInInit);
        } else if (withTimer) {
            // The ticks also keep the modal loop supplied with messages. With no timer and nothing
            // queued, DoModal gives up with -1.
            SetTimer(1, 40, nullptr);
        }
        return TRUE;
    }
    void OnTimer(UINT_PTR id) {
        // Counted before the callback, so the first call sees 1.
        ++ticks_;
        if (onTick) {
            onTick(*this, ticks_);
        }
        CDialogEx::OnTimer(id);
    }
    void OnOK() override {
        g_seen.push_back("OnOK");
        CDialogEx::OnOK();
    }
    void OnDialogCommand() { g_seen.push_back("dialog command"); }

private:
    int ticks_ = 0;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialogEx)
ON_WM_TIMER()
ON_COMMAND(ID_DIALOG_COMMAND, &TestDialog::OnDialogCommand)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        g_seen.clear();
    }
    void TearDown() override { headless::Reset(); }
};

TEST_F(DialogTest, KeysAndCloseBoxEndTheModalLoop) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        INT_PTR result;
    };
    // The first three messages end the dialog with the standard results. The key 'A' does not, so
    // its dialog stays open until the callback ends it with 99 on tick 3.
    const Case cases[] = {
        {"Esc", WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"Enter", WM_KEYDOWN, VK_RETURN, IDOK},
        {"close box", WM_CLOSE, 0, IDCANCEL},
        {"another key", WM_KEYDOWN, 'A', 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dialog;
        HWND window = nullptr;
        dialog.onTick = [&](TestDialog& d, int tick) {
            // Kept for the check after the loop, when the dialog's own m_hWnd is null again.
            window = d.m_hWnd;
            if (tick == 1) {
                // Posted, not sent, so that the message goes through the queue and the modal loop
                // handles it as it would a real key.
                d.PostMessage(c.message, c.wParam, 0);
            } else if (tick == 3) {
                d.EndDialog(99);  // the message did not end it
            }
        };
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_FALSE(IsWindow(window)) << "the dialog's window ends with the loop";
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST_F(DialogTest, CommandsGoToTheDialogThenToTheApplication) {
    // The dialog passes on commands it does not handle to the current application, so an
    // application object must exist while the dialog runs.
    TestApp app;
    TestDialog dialog;
    dialog.onTick = [&](TestDialog& d, int) {
        d.SendMessage(WM_COMMAND, ID_DIALOG_COMMAND, 0);
        d.SendMessage(WM_COMMAND, ID_APP_COMMAND, 0);
        d.SendMessage(WM_COMMAND, 4321, 0);  // nobody's: ignored
        // Must come last: it ends the dialog, so one tick is enough and each entry appears once in
        // the log.
        d.SendMessage(WM_COMMAND, IDOK, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(g_seen, ElementsAre("OnInitDialog", "dialog command", "app command", "OnOK"));
}

TEST_F(DialogTest, EndDialogDuringSetUpSkipsTheLoop) {
    TestDialog dialog;
    // OnInitDialog ends the dialog with 5 before the loop starts, so DoModal must return 5 without
    // a single tick.
    dialog.endInInit = 5;
    dialog.onTick = [](TestDialog&, int) { g_seen.push_back("tick"); };
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_THAT(g_seen, ElementsAre("OnInitDialog"));
}

TEST_F(DialogTest, FailuresEndDoModalWithMinusOne) {
    // No dialog template has this id, so DoModal fails before OnInitDialog can run and the log
    // stays empty.
    TestDialog missingTemplate(4242);
    EXPECT_EQ(missingTemplate.DoModal(), -1);
    EXPECT_TRUE(g_seen.empty());

    // Nothing queued and no timer: the headless window system has nothing left to deliver.
    TestDialog idle;
    idle.withTimer = false;
    EXPECT_EQ(idle.DoModal(), -1);
    EXPECT_EQ(idle.m_hWnd, nullptr);
}

TEST_F(DialogTest, MainWindowIsForgottenWithItsWindowOrObject) {
    TestApp app;
    {
        TestDialog dialog;
        app.m_pMainWnd = &dialog;
        // Ends the dialog on its first tick. Destroying the window must clear m_pMainWnd while the
        // dialog object is still alive.
        dialog.onTick = [](TestDialog& d, int) { d.EndDialog(IDOK); };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(app.m_pMainWnd, nullptr) << "its window was destroyed";
    }
    {
        // Here no window is ever destroyed, so it is left to the object's destructor to clear
        // m_pMainWnd. That is why the check comes after the closing brace.
        TestDialog missingTemplate(4242);
        app.m_pMainWnd = &missingTemplate;
        EXPECT_EQ(missingTemplate.DoModal(), -1);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the object that never had a window is gone";
}

TEST_F(DialogTest, ProgramEntryRunsTheApplicationObject) {
    struct Case {
        const char* name;
        BOOL initResult;
        int exitCode;
        int status;
    };
    const Case cases[] = {
        {"InitInstance FALSE: ExitInstance's result", FALSE, 0, 0},
        {"InitInstance TRUE: the message loop until WM_QUIT", TRUE, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        // Constructing the object registers it as the one AfxGetApp returns, and AfxWinMain runs
        // that object. It goes at the end of each pass, so AfxGetApp gives null after the loop.
        TestApp app;
        ASSERT_EQ(AfxGetApp(), &app);
        app.initResult = c.initResult;
        app.exitCode = c.exitCode;
        // A writable array, because argv takes char* and a string literal is const.
        char program[] = "/usr/bin/test-program";
        char* argv[] = {program, nullptr};
        EXPECT_EQ(AfxWinMain(1, argv), c.status);
        // InitInstance must run exactly once, whether or not the message loop follows.
        EXPECT_THAT(g_seen, ElementsAre("InitInstance"));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace
