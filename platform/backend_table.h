// A backend as a table of operations, so that one Linux program can hold several backends and
// pick one when it starts (platform/linux). Every function of backend.h that a backend supplies
// is listed once, in VESTRIMO_BACKEND_FUNCTIONS; the table, the declarations in a backend's
// namespace and the global functions that forward to a backend are all made from that list.
#pragma once

#include <type_traits>

#include "platform/backend.h"

// Each entry: X(ns, where, return type, name, parameters, arguments). `where` says who defines
// it for a backend on the window tree: `tree` (window_tree::, platform/common/window_tree*),
// `icons` (resource_icons::, platform/common/resource_icons.cpp) or `own` (the backend's
// namespace; `start` is its own as well, and is where a program that chooses makes its choice).
// A backend with its own tree (X11) defines all of them in its namespace.
// Left out: IsDialogMessage and GetModuleHandle, the same for every backend (dialog_manager).
#define VESTRIMO_BACKEND_FUNCTIONS(X, ns)                                                          \
    /* Windows */                                                                                  \
    X(ns, tree, HWND, CreateDialogFromTemplate,                                                    \
      (const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc, LPARAM param),             \
      (dialogTemplate, parent, proc, param))                                                       \
    X(ns, tree, BOOL, DestroyWindow, (HWND window), (window))                                      \
    X(ns, tree, BOOL, IsWindow, (HWND window), (window))                                           \
    X(ns, tree, HWND, GetDlgItem, (HWND dialog, int id), (dialog, id))                             \
    X(ns, tree, LONG, GetDialogBaseUnits, (), ())                                                  \
    X(ns, tree, BOOL, GetClientRect, (HWND window, RECT * rect), (window, rect))                   \
    X(ns, tree, BOOL, GetWindowRect, (HWND window, RECT * rect), (window, rect))                   \
    X(ns, tree, BOOL, IsIconic, (HWND window), (window))                                           \
    X(ns, tree, int, GetSystemMetrics, (int index), (index))                                       \
    /* Messages */                                                                                 \
    X(ns, tree, LRESULT, SendMessage, (HWND window, UINT message, WPARAM wParam, LPARAM lParam),   \
      (window, message, wParam, lParam))                                                           \
    X(ns, tree, BOOL, PostMessage, (HWND window, UINT message, WPARAM wParam, LPARAM lParam),      \
      (window, message, wParam, lParam))                                                           \
    X(ns, tree, void, PostQuitMessage, (int exitCode), (exitCode))                                 \
    X(ns, own, BOOL, GetMessage, (MSG * message, HWND window, UINT first, UINT last),              \
      (message, window, first, last))                                                              \
    X(ns, tree, LRESULT, DispatchMessage, (const MSG* message), (message))                         \
    X(ns, tree, LRESULT, DefWindowProc, (HWND window, UINT message, WPARAM wParam, LPARAM lParam), \
      (window, message, wParam, lParam))                                                           \
    X(ns, tree, UINT_PTR, SetTimer, (HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc),  \
      (window, id, elapse, timerProc))                                                             \
    X(ns, tree, BOOL, KillTimer, (HWND window, UINT_PTR id), (window, id))                         \
    /* Painting */                                                                                 \
    X(ns, tree, BOOL, InvalidateRect, (HWND window, const RECT* rect, BOOL erase),                 \
      (window, rect, erase))                                                                       \
    X(ns, tree, HDC, BeginPaint, (HWND window, PAINTSTRUCT * paint), (window, paint))              \
    X(ns, tree, BOOL, EndPaint, (HWND window, const PAINTSTRUCT* paint), (window, paint))          \
    /* Icons, resources and common controls */                                                     \
    X(ns, own, BOOL, DrawIcon, (HDC dc, int x, int y, HICON icon), (dc, x, y, icon))               \
    X(ns, icons, HICON, LoadIcon, (HINSTANCE instance, LPCSTR name), (instance, name))             \
    X(ns, icons, BOOL, InitCommonControlsEx, (const INITCOMMONCONTROLSEX* controls), (controls))   \
    /* OpenGL */                                                                                   \
    X(ns, own, HDC, GetDC, (HWND window), (window))                                                \
    X(ns, own, int, ChoosePixelFormat, (HDC dc, const PIXELFORMATDESCRIPTOR* descriptor),          \
      (dc, descriptor))                                                                            \
    X(ns, own, BOOL, SetPixelFormat,                                                               \
      (HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor), (dc, format, descriptor))     \
    X(ns, own, HGLRC, wglCreateContext, (HDC dc), (dc))                                            \
    X(ns, own, BOOL, wglMakeCurrent, (HDC dc, HGLRC context), (dc, context))                       \
    X(ns, own, BOOL, SwapBuffers, (HDC dc), (dc))                                                  \
    /* Start-up */                                                                                 \
    X(ns, start, const char*, StartWindowSystem, (), ())

// One backend of a program that chooses at start-up.
struct BackendTable {
    // The name VESTRIMO_PLATFORM gives to force this backend ("x11").
    const char* name;
    // What `present` looks for, for the message when no backend finds its window system.
    const char* lookingFor;
    // Whether the backend's window system seems to be there (a variable names it, a socket
    // exists), without connecting: StartWindowSystem is what connects.
    bool (*present)();
    // Then the functions, in the list's order.
#define VESTRIMO_TABLE_FIELD(ns, where, type, name, parameters, arguments) type(*name) parameters;
    VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_TABLE_FIELD, )
#undef VESTRIMO_TABLE_FIELD
};

// Who defines an entry for a backend `ns` on the window tree.
#define VESTRIMO_DEFINED_IN_tree(ns, name) window_tree::name
#define VESTRIMO_DEFINED_IN_icons(ns, name) resource_icons::name
#define VESTRIMO_DEFINED_IN_own(ns, name) ns::name
#define VESTRIMO_DEFINED_IN_start(ns, name) ns::name

// Declares, inside a namespace, what it defines: all of the list for a backend with its own
// tree (VESTRIMO_DECLARE_ALL), or the entries of one kind (VESTRIMO_DECLARE_OWN, _TREE, _ICONS).
#define VESTRIMO_DECLARE_ALL(ns, where, type, name, parameters, arguments) type name parameters;
#define VESTRIMO_DECLARE_OWN(ns, where, type, name, parameters, arguments) \
    VESTRIMO_WHEN_own_##where(type name parameters;)
#define VESTRIMO_DECLARE_TREE(ns, where, type, name, parameters, arguments) \
    VESTRIMO_WHEN_tree_##where(type name parameters;)
#define VESTRIMO_DECLARE_ICONS(ns, where, type, name, parameters, arguments) \
    VESTRIMO_WHEN_icons_##where(type name parameters;)
#define VESTRIMO_WHEN_own_own(...) __VA_ARGS__
#define VESTRIMO_WHEN_own_tree(...)
#define VESTRIMO_WHEN_own_icons(...)
#define VESTRIMO_WHEN_own_start(...) __VA_ARGS__
#define VESTRIMO_WHEN_tree_own(...)
#define VESTRIMO_WHEN_tree_tree(...) __VA_ARGS__
#define VESTRIMO_WHEN_tree_icons(...)
#define VESTRIMO_WHEN_tree_start(...)
#define VESTRIMO_WHEN_icons_own(...)
#define VESTRIMO_WHEN_icons_tree(...)
#define VESTRIMO_WHEN_icons_icons(...) __VA_ARGS__
#define VESTRIMO_WHEN_icons_start(...)

// The table's entries, in the list's order: all from `ns`, or from where they are defined for
// a backend on the window tree.
#define VESTRIMO_ENTRY_ALL(ns, where, type, name, parameters, arguments) &ns::name,
#define VESTRIMO_ENTRY_ON_TREE(ns, where, type, name, parameters, arguments) \
    &VESTRIMO_DEFINED_IN_##where(ns, name),

// Defines the global function of the contract as a direct call of the backend's, for a program
// with one backend on the window tree (headless, web): no table, no call through a pointer.
// The assertion keeps the list the same as the declarations in backend.h.
#define VESTRIMO_BIND_ON_TREE(ns, where, type, name, parameters, arguments) \
    type name parameters {                                                  \
        return VESTRIMO_DEFINED_IN_##where(ns, name) arguments;             \
    }                                                                       \
    static_assert(std::is_same_v<decltype(&::name), type(*) parameters>);
