// The capture's hold on the real Windows platform. The program's own import table is pointed
// at small wrappers: SwapBuffers reads the back buffer before the real swap, and the GDI/WGL
// calls of context creation remember the first one that fails. The messages of the loop come
// from a WH_GETMESSAGE hook on this thread. Nothing in the engine or the dialog knows of it.
#include <GL/gl.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "capture/capture_source.h"
#include "platform/win32/import_table.h"

namespace {

std::function<void(HWND, const CaptureFrame&)> g_frameObserver;
std::function<void(const MSG&)> g_messageObserver;
HHOOK g_messageHook = nullptr;
std::string g_firstFailure;
std::vector<std::uint8_t> g_pixels;

using SwapBuffersFn = BOOL(WINAPI*)(HDC);
using ChoosePixelFormatFn = int(WINAPI*)(HDC, const PIXELFORMATDESCRIPTOR*);
using SetPixelFormatFn = BOOL(WINAPI*)(HDC, int, const PIXELFORMATDESCRIPTOR*);
using CreateContextFn = HGLRC(WINAPI*)(HDC);
using MakeCurrentFn = BOOL(WINAPI*)(HDC, HGLRC);

SwapBuffersFn g_swapBuffers = nullptr;
ChoosePixelFormatFn g_choosePixelFormat = nullptr;
SetPixelFormatFn g_setPixelFormat = nullptr;
CreateContextFn g_createContext = nullptr;
MakeCurrentFn g_makeCurrent = nullptr;

// Keeps the first failure; the later ones follow from it.
void Fail(const char* call) {
    if (!g_firstFailure.empty()) {
        return;
    }
    const DWORD code = GetLastError();
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   text, sizeof text, nullptr);
    std::string why = text;
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == '.')) {
        why.pop_back();
    }
    g_firstFailure = std::string(call) + ": " + (why.empty() ? "failed" : why) + " (error " +
                     std::to_string(code) + ")";
}

// The drawing is complete when Present swaps: read the back buffer, then show it.
BOOL WINAPI CapturingSwapBuffers(HDC dc) {
    RECT client{};
    const HWND window = WindowFromDC(dc);
    if (g_frameObserver && window != nullptr && GetClientRect(window, &client) &&
        client.right > 0 && client.bottom > 0) {
        const int width = client.right;
        const int height = client.bottom;
        g_pixels.resize(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, g_pixels.data());
        g_frameObserver(window, CaptureFrame{width, height, g_pixels.data()});
    }
    return g_swapBuffers(dc);
}

int WINAPI CheckedChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor) {
    const int format = g_choosePixelFormat(dc, descriptor);
    if (format == 0) {
        Fail("ChoosePixelFormat");
    }
    return format;
}

BOOL WINAPI CheckedSetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor) {
    const BOOL done = g_setPixelFormat(dc, format, descriptor);
    if (!done) {
        Fail("SetPixelFormat");
    }
    return done;
}

HGLRC WINAPI CheckedCreateContext(HDC dc) {
    const HGLRC context = g_createContext(dc);
    if (context == nullptr) {
        Fail("wglCreateContext");
    }
    return context;
}

BOOL WINAPI CheckedMakeCurrent(HDC dc, HGLRC context) {
    const BOOL done = g_makeCurrent(dc, context);
    if (!done) {
        Fail("wglMakeCurrent");
    }
    return done;
}

template <typename F>
void Redirect(const char* dll, const char* name, F replacement, F* real) {
    void* previous =
        ReplaceImport(GetModuleHandleA(nullptr), dll, name, reinterpret_cast<void*>(replacement));
    // Not imported by name (never expected): ask the DLL itself, so the wrapper still works.
    if (previous == nullptr) {
        previous = reinterpret_cast<void*>(GetProcAddress(LoadLibraryA(dll), name));
    }
    *real = reinterpret_cast<F>(previous);
}

// Once, before the application makes its window.
void InstallWrappers() {
    static const bool installed = [] {
        Redirect("gdi32.dll", "SwapBuffers", &CapturingSwapBuffers, &g_swapBuffers);
        Redirect("gdi32.dll", "ChoosePixelFormat", &CheckedChoosePixelFormat, &g_choosePixelFormat);
        Redirect("gdi32.dll", "SetPixelFormat", &CheckedSetPixelFormat, &g_setPixelFormat);
        Redirect("opengl32.dll", "wglCreateContext", &CheckedCreateContext, &g_createContext);
        Redirect("opengl32.dll", "wglMakeCurrent", &CheckedMakeCurrent, &g_makeCurrent);
        return true;
    }();
    (void)installed;
}

// Sees each message as GetMessage or PeekMessage hands it out; only those taken from the
// queue (PM_REMOVE) count, as a peek without removing comes back later.
LRESULT CALLBACK MessageHook(int code, WPARAM removed, LPARAM message) {
    if (code == HC_ACTION && removed == PM_REMOVE && g_messageObserver) {
        g_messageObserver(*reinterpret_cast<const MSG*>(message));
    }
    return CallNextHookEx(g_messageHook, code, removed, message);
}

}  // namespace

void WatchPresentedFrames(std::function<void(HWND window, const CaptureFrame& frame)> observer) {
    InstallWrappers();
    g_frameObserver = std::move(observer);
    if (!g_frameObserver) {
        g_pixels = {};
    }
}

void WatchMessages(std::function<void(const MSG& message)> observer) {
    InstallWrappers();
    g_messageObserver = std::move(observer);
    if (g_messageObserver && g_messageHook == nullptr) {
        g_messageHook =
            SetWindowsHookExA(WH_GETMESSAGE, &MessageHook, nullptr, GetCurrentThreadId());
    } else if (!g_messageObserver && g_messageHook != nullptr) {
        UnhookWindowsHookEx(g_messageHook);
        g_messageHook = nullptr;
    }
}

HWND TopLevelWindowOf(HWND window) {
    return GetAncestor(window, GA_ROOT);
}

std::string ContextFailure() {
    return g_firstFailure;
}
