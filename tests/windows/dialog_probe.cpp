// Measures the main window of a running Vestrimo.exe against what its own dialog template
// gives on this system: the template (RT_DIALOG 102 read from the program file) is made into
// a hidden dialog here, and MapDialogRect converts its dialog units with the dialog's font.
// Prints both and exits 0 when the window, its class and its host control match, else 1.
//
// Usage: dialog_probe PATH_TO_VESTRIMO_EXE
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "res/resource.h"

namespace {

struct Size {
    LONG width = 0;
    LONG height = 0;
    bool operator==(const Size&) const = default;
};

// The rectangle's size in pixels once its dialog units are mapped in `dialog`.
Size Mapped(HWND dialog, int x, int y, int width, int height) {
    RECT rect{x, y, x + width, y + height};
    MapDialogRect(dialog, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

// What the template promises: the client area and the host control, in pixels.
bool Expected(const char* exePath, Size* client, Size* host) {
    const HMODULE module = LoadLibraryExA(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    const HRSRC resource = module != nullptr
                               ? FindResourceA(module, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), RT_DIALOG)
                               : nullptr;
    if (resource == nullptr) {
        std::printf("no dialog %d in %s\n", IDD_MAIN_DIALOG, exePath);
        return false;
    }
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    std::vector<BYTE> copy(bytes, bytes + SizeofResource(module, resource));
    // DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, then style. Hidden here.
    DWORD style;
    std::memcpy(&style, copy.data() + 12, sizeof(style));
    style &= ~static_cast<DWORD>(WS_VISIBLE);
    std::memcpy(copy.data() + 12, &style, sizeof(style));
    const HWND dialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                   reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()),
                                                   nullptr, &QuietDialogProc, 0);
    if (dialog == nullptr) {
        std::printf("the template of %s makes no dialog\n", exePath);
        return false;
    }
    *client = Mapped(dialog, 0, 0, 751, 358);
    *host = Mapped(dialog, 7, 7, 500, 344);
    DestroyWindow(dialog);
    return true;
}

// The running program's window, waited for up to 20 s.
HWND FindMainWindow() {
    for (int i = 0; i < 200; ++i) {
        if (const HWND window = FindWindowA(nullptr, "Vestrimo")) {
            return window;
        }
        Sleep(100);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::printf("usage: dialog_probe PATH_TO_VESTRIMO_EXE\n");
        return 2;
    }
    Size expectedClient;
    Size expectedHost;
    if (!Expected(argv[1], &expectedClient, &expectedHost)) {
        return 1;
    }
    const HWND window = FindMainWindow();
    if (window == nullptr) {
        std::printf("no window titled \"Vestrimo\"\n");
        return 1;
    }
    char className[64] = {};
    GetClassNameA(window, className, sizeof(className));
    RECT clientRect{};
    GetClientRect(window, &clientRect);
    const Size client{clientRect.right, clientRect.bottom};
    RECT hostRect{};
    const HWND hostWindow = GetDlgItem(window, IDC_RENDER_HOST);
    GetWindowRect(hostWindow, &hostRect);
    const Size host{hostRect.right - hostRect.left, hostRect.bottom - hostRect.top};

    std::printf("class %s; client %ldx%ld, template %ldx%ld; host %ldx%ld, template %ldx%ld\n",
                className, client.width, client.height, expectedClient.width, expectedClient.height,
                host.width, host.height, expectedHost.width, expectedHost.height);
    // #32770: made by the dialog manager, not by a window class of ours.
    const bool ok = std::strcmp(className, "#32770") == 0 && hostWindow != nullptr &&
                    client == expectedClient && host == expectedHost;
    return ok ? 0 : 1;
}
