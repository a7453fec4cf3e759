// CVestrimoApp: the application object. It shows the main dialog modally and ends the
// program when the dialog is closed.
#pragma once

#include "framework/framework.h"

class CVestrimoApp : public CWinApp {
public:
    CVestrimoApp();
    ~CVestrimoApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CVestrimoApp theApp;
