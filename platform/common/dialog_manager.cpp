// The dialog manager of the stand-in backends: dialogs made from the program's templates by
// number, their keyboard interface and their default processing, over what each backend
// supplies (CreateDialogFromTemplate, SendMessage, DefWindowProc); and the module handle that
// names the program's own resources.
#include "platform/program_services.h"

HWND CreateDialogResource(HINSTANCE, UINT id, HWND parent, WNDPROC proc, LPARAM param) {
    const DialogTemplate* dialogTemplate = FindDialogResource(static_cast<int>(id));
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    return CreateDialogFromTemplate(dialogTemplate, parent, proc, param);
}

LRESULT DialogDefaultProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(dialog, message, wParam, lParam);
}

BOOL IsDialogMessage(HWND dialog, MSG* message) {
    if (message->message != WM_KEYDOWN || message->hwnd != dialog) {
        return FALSE;
    }
    if (message->wParam == VK_ESCAPE) {
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    if (message->wParam == VK_RETURN) {
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    return FALSE;
}

// Resources are linked into the program itself, which null names.
HINSTANCE GetModuleHandle(LPCSTR) {
    return nullptr;
}
