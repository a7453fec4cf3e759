// The program's dialogs on Windows: made by the real dialog manager from the RT_DIALOG
// resource, then handed to the framework's window procedure (a subclass, as the framework
// does on Windows), with the dialog manager's own procedure kept as their default processing.
#include "platform/program_services.h"

namespace {

// The window property that holds a dialog's link to its two procedures.
constexpr char kLinkProperty[] = "Vestrimo.DialogLink";

// What CreateDialogResource hands the dialog manager for WM_INITDIALOG.
struct Creation {
    WNDPROC proc;
    LPARAM param;
};

struct DialogLink {
    WNDPROC framework;      // answers every message from WM_INITDIALOG on
    WNDPROC dialogManager;  // the dialog class's procedure: the default processing
};

DialogLink* LinkOf(HWND dialog) {
    return static_cast<DialogLink*>(GetPropA(dialog, kLinkProperty));
}

// The procedure of a dialog once it has been handed over. The link goes with the window:
// the dialog manager's procedure gets WM_NCDESTROY last and frees what it made.
LRESULT CALLBACK LinkedDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogLink* link = LinkOf(dialog);
    if (message != WM_NCDESTROY) {
        return CallWindowProcA(link->framework, dialog, message, wParam, lParam);
    }
    const WNDPROC dialogManager = link->dialogManager;
    SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogManager));
    RemovePropA(dialog, kLinkProperty);
    delete link;
    return CallWindowProcA(dialogManager, dialog, message, wParam, lParam);
}

// The dialog procedure the dialog manager calls. On WM_INITDIALOG it hands the window over
// to the framework, which then sees that message first; everything else it leaves to the
// dialog manager (FALSE).
INT_PTR CALLBACK StartDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    const Creation* creation = reinterpret_cast<const Creation*>(lParam);
    DialogLink* link = new DialogLink{creation->proc, nullptr};
    SetPropA(dialog, kLinkProperty, link);
    link->dialogManager = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LinkedDialogProc)));
    return CallWindowProcA(link->framework, dialog, message, wParam, creation->param);
}

}  // namespace

HWND CreateDialogResource(HINSTANCE instance, UINT id, HWND parent, WNDPROC proc, LPARAM param) {
    const HRSRC resource = FindResourceA(instance, MAKEINTRESOURCEA(id), RT_DIALOG);
    const HGLOBAL loaded = resource != nullptr ? LoadResource(instance, resource) : nullptr;
    const void* dialogTemplate = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    Creation creation{proc, param};
    return CreateDialogIndirectParamA(instance, static_cast<LPCDLGTEMPLATEA>(dialogTemplate),
                                      parent, &StartDialogProc,
                                      reinterpret_cast<LPARAM>(&creation));
}

LRESULT DialogDefaultProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const DialogLink* link = LinkOf(dialog);
    if (link == nullptr) {
        return DefDlgProcA(dialog, message, wParam, lParam);
    }
    return CallWindowProcA(link->dialogManager, dialog, message, wParam, lParam);
}
