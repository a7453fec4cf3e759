// The main dialog's template: one static control that hosts the drawing surface.
#include "platform/windows_api/resource_formats.h"
#include "platform/windows_api/winuser.h"
#include "res/resource.h"
#include "res/resource_data.h"

namespace {

// Describes a resizable, captioned popup window as constant data, with the template below pointing
// at this item array.
const DialogItemTemplate mainDialogItems[] = {
    {WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 0, 7, 7, 500, 344, IDC_RENDER_HOST, "Static", ""},
};

}  // namespace

// Other files can link to this const object only because resource_data.h declares it extern; keep
// that include.
const DialogTemplate mainDialog = {
    DS_SHELLFONT | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
        WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_EX_APPWINDOW,
    0,
    0,
    751,
    358,
    "Vestrimo",
    8,
    0,
    0,
    DEFAULT_CHARSET,
    "MS Shell Dlg",
    nullptr,
    nullptr,
    0,
    mainDialogItems,
    1,
};
