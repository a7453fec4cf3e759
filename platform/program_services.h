// What the framework needs of every platform and Windows itself does not offer: start-up, and
// the program's dialogs made from their template resource by number, with their default
// processing. platform/win32/ supplies them on Windows over the real dialog manager; on the
// stand-in backends, platform/common/dialog_manager.cpp and each backend's start-up do.
#pragma once

#include "platform/windows_api/windows_api.h"

// Connects to the window system (see backend.h, where the stand-in backends find it among the
// rest of their contract; declared here as well for Windows, which does not see backend.h).
const char* StartWindowSystem();

// Creates the modeless dialog of template resource `id` of the module `instance`, owned by
// `parent`, whose messages from WM_INITDIALOG on (lParam: `param`) go to `proc`; what `proc`
// leaves to the default goes to DialogDefaultProc. Null, having created nothing, when there is
// no such template or the dialog cannot be made.
HWND CreateDialogResource(HINSTANCE instance, UINT id, HWND parent, WNDPROC proc, LPARAM param);

// The default processing of a dialog made by CreateDialogResource: the dialog manager's.
LRESULT DialogDefaultProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
