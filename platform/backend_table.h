// A backend as a table of operations, so that one Linux program can hold several backends and
// pick one when it starts (platform/linux). Every function of backend.h that a backend supplies
// (but StartWindowSystem, which is where a program that chooses makes its choice) is listed
// once, by its signature, in VESTRIMO_BACKEND_FUNCTIONS: the table's fields, the declarations
// in a backend's namespace and the global functions that call a table's entry are made from
// that list. Which function fills an entry, each backend's table says itself, with designated
// initializers over the window tree's defaults (window_tree::OnTree).
#pragma once

#include <type_traits>

#include "platform/backend.h"

// Each entry: X(tag, return type, name, parameters, arguments), `tag` what the list was given.
// Left out: IsDialogMessage and GetModuleHandle, the same for every backend (dialog_manager).
#define VESTRIMO_BACKEND_FUNCTIONS(X, tag)                                                         \
    /* Windows */                                                                                  \
    X(tag, HWND, CreateDialogFromTemplate,                                                         \
      (const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc, LPARAM param),             \
      (dialogTemplate, parent, proc, param))                                                       \
    X(tag, BOOL, DestroyWindow, (HWND window), (window))                                           \
    X(tag, BOOL, IsWindow, (HWND window), (window))                                                \
    X(tag, HWND, GetDlgItem, (HWND dialog, int id), (dialog, id))                                  \
    X(tag, LONG, GetDialogBaseUnits, (), ())                                                       \
    X(tag, BOOL, GetClientRect, (HWND window, RECT * rect), (window, rect))                        \
    X(tag, BOOL, GetWindowRect, (HWND window, RECT * rect), (window, rect))                        \
    X(tag, BOOL, IsIconic, (HWND window), (window))                                                \
    X(tag, int, GetSystemMetrics, (int index), (index))                                            \
    /* Messages */                                                                                 \
    X(tag, LRESULT, SendMessage, (HWND window, UINT message, WPARAM wParam, LPARAM lParam),        \
      (window, message, wParam, lParam))                                                           \
    X(tag, BOOL, PostMessage, (HWND window, UINT message, WPARAM wParam, LPARAM lParam),           \
      (window, message, wParam, lParam))                                                           \
    X(tag, void, PostQuitMessage, (int exitCode), (exitCode))                                      \
    X(tag, BOOL, GetMessage, (MSG * message, HWND window, UINT first, UINT last),                  \
      (message, window, first, last))                                                              \
    X(tag, LRESULT, DispatchMessage, (const MSG* message), (message))                              \
    X(tag, LRESULT, DefWindowProc, (HWND window, UINT message, WPARAM wParam, LPARAM lParam),      \
      (window, message, wParam, lParam))                                                           \
    X(tag, UINT_PTR, SetTimer, (HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc),       \
      (window, id, elapse, timerProc))                                                             \
    X(tag, BOOL, KillTimer, (HWND window, UINT_PTR id), (window, id))                              \
    /* Painting */                                                                                 \
    X(tag, BOOL, InvalidateRect, (HWND window, const RECT* rect, BOOL erase),                      \
      (window, rect, erase))                                                                       \
    X(tag, HDC, BeginPaint, (HWND window, PAINTSTRUCT * paint), (window, paint))                   \
    X(tag, BOOL, EndPaint, (HWND window, const PAINTSTRUCT* paint), (window, paint))               \
    /* Icons, resources and common controls */                                                     \
    X(tag, BOOL, DrawIcon, (HDC dc, int x, int y, HICON icon), (dc, x, y, icon))                   \
    X(tag, HICON, LoadIcon, (HINSTANCE instance, LPCSTR name), (instance, name))                   \
    X(tag, BOOL, InitCommonControlsEx, (const INITCOMMONCONTROLSEX* controls), (controls))         \
    /* OpenGL */                                                                                   \
    X(tag, HDC, GetDC, (HWND window), (window))                                                    \
    X(tag, int, ChoosePixelFormat, (HDC dc, const PIXELFORMATDESCRIPTOR* descriptor),              \
      (dc, descriptor))                                                                            \
    X(tag, BOOL, SetPixelFormat,                                                                   \
      (HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor), (dc, format, descriptor))     \
    X(tag, HGLRC, wglCreateContext, (HDC dc), (dc))                                                \
    X(tag, BOOL, wglMakeCurrent, (HDC dc, HGLRC context), (dc, context))                           \
    X(tag, BOOL, SwapBuffers, (HDC dc), (dc))

// One backend: its name, how to tell whether its window system is there, and its functions.
struct BackendTable {
    // The name VESTRIMO_PLATFORM gives to force this backend ("x11").
    const char* name = nullptr;
    // What `present` looks for, for the message when no backend finds its window system.
    const char* lookingFor = nullptr;
    // Whether the backend's window system seems to be there (a variable names it, a socket
    // exists), without connecting: StartWindowSystem is what connects.
    bool (*present)() = nullptr;
    // Then the functions, in the list's order.
#define VESTRIMO_TABLE_FIELD(tag, type, name, parameters, arguments) \
    type(*name) parameters = nullptr;
    VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_TABLE_FIELD, )
#undef VESTRIMO_TABLE_FIELD
    const char* (*StartWindowSystem)() = nullptr;
};

// Declares the list's functions in the namespace it stands in. A backend's namespace and the
// window tree's declare them all and define those they supply; the tables say which.
#define VESTRIMO_DECLARE_BACKEND_FUNCTION(tag, type, name, parameters, arguments) \
    type name parameters;

// Defines the contract's global function as a call of the entry of `table`, a constexpr table
// of a program with one backend (headless, web): the entry is a constant, so the call is a
// direct one, which the web build needs (Asyncify follows direct calls only). The assertion
// keeps the list the same as the declarations in backend.h.
#define VESTRIMO_CALL_ENTRY(table, type, name, parameters, arguments) \
    type name parameters {                                            \
        constexpr auto entry = table.name;                            \
        return entry arguments;                                       \
    }                                                                 \
    static_assert(std::is_same_v<decltype(&::name), type(*) parameters>);
