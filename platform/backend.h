// The backend contract: every function a window-system backend supplies, grouped (windows,
// messages, painting, icons, OpenGL, start-up), each with the behaviour it must have. The
// framework, app/ and engine/ see it through platform/windows_api/windows_api.h, which takes
// the real <windows.h> instead on Windows. A backend is a folder of platform/ added with
// vestrimo_add_backend (platform/CMakeLists.txt) as an OBJECT library, so that the framework
// and the engine, linked before it, find what it defines. platform/common supplies the
// dialog manager for all of them, and the window tree (window_tree.h) with the windows,
// messages, timers and painting of every backend but Windows' own. A backend defines its own
// functions in a namespace of its own and names them in its table (backend_table.h) over the
// tree's; the Linux program's choice at start-up (platform/linux) and the direct binding of a
// one-backend program call through those tables.
//
// One thread uses all of it, the user-interface thread. Pixel sizes of windows follow from
// the dialog template (DialogUnitsToPixelsX/Y in resource_formats.h) and the display's DPI.
#pragma once

#include "platform/windows_api/resource_formats.h"
#include "platform/windows_api/wgl.h"
#include "platform/windows_api/windows_types.h"
#include "platform/windows_api/winuser.h"

// ---- Windows

// Creates a dialog window and its controls from a template, the way a modeless dialog is
// made: the client area gets the template's size converted to pixels with the dialog base
// units of the display (GetDialogBaseUnits), each control becomes a child window at its
// converted position and size, and the dialog window gets the caption, styles and `proc`.
// Controls get no window procedure of the caller: the backend answers their messages itself.
// Before returning, the backend sends WM_INITDIALOG to `proc` (wParam: the first control,
// lParam: `param`); after that, if the template has WS_VISIBLE, it shows the window and
// invalidates it. Returns null, having created nothing, if the template cannot be made.
HWND CreateDialogFromTemplate(const DialogTemplate* dialogTemplate, HWND parent, WNDPROC proc,
                              LPARAM param);

// Sends WM_DESTROY to the window's procedure, then destroys its children and the window and
// kills its timers. Messages still queued for it are dropped by DispatchMessage. FALSE if the
// handle is no window.
BOOL DestroyWindow(HWND window);

// TRUE while the handle names a window that has not been destroyed.
BOOL IsWindow(HWND window);

// The child of a dialog with the control identifier `id`, or null.
HWND GetDlgItem(HWND dialog, int id);

// The dialog base units in pixels: horizontal in the low word, vertical in the high word.
// 6 by 13 at 96 DPI for the shell font, scaled by the display's DPI.
LONG GetDialogBaseUnits();

// The client area: left and top 0, right and bottom its width and height in pixels.
BOOL GetClientRect(HWND window, RECT* rect);

// The window's outer rectangle in screen coordinates. For a child window without a border,
// its client area moved to where it lies on the screen.
BOOL GetWindowRect(HWND window, RECT* rect);

// TRUE while the top-level window is minimised, as the window manager reports it; FALSE for
// children and when no window manager says otherwise.
BOOL IsIconic(HWND window);

// The metrics of the display: SM_CXICON/SM_CYICON (32 at 96 DPI, scaled like the dialog
// units), SM_CXSMICON/SM_CYSMICON (16 at 96 DPI), SM_CXSCREEN/SM_CYSCREEN. 0 for others.
int GetSystemMetrics(int index);

// ---- Messages

// Calls the window's procedure at once and returns its result; DefWindowProc for a control.
// 0 for a handle that is no window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Appends a message to the queue; FALSE if the handle is no window (null is allowed and
// reaches GetMessage with a null hwnd).
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Asks GetMessage to return WM_QUIT with wParam `exitCode` once the posted messages are taken.
void PostQuitMessage(int exitCode);

// Waits for the next message and takes it (the filters: null and 0, 0 take everything).
// Order: posted messages first, in the order posted (the backend posts what the window system
// reports: WM_KEYDOWN with VK_ESCAPE/VK_RETURN for those keys, WM_CLOSE for the close box,
// WM_SIZE when the client size or the minimised state changes); then WM_QUIT if asked for;
// then WM_PAINT for a window whose contents were exposed or invalidated and not yet validated;
// then WM_TIMER for a timer that is due. While nothing is ready it sleeps in the window
// system's wait (no busy waiting) until an event arrives or the next timer is due.
// Returns FALSE for WM_QUIT, TRUE for any other message, -1 if the window system is gone.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);

// Calls the procedure of the message's window and returns its result; 0 if the window is gone.
LRESULT DispatchMessage(const MSG* message);

// The default processing of a message: WM_SETICON stores the icon of that kind (ICON_BIG or
// ICON_SMALL) and shows it in the window system, returning the previous one; WM_PAINT
// validates the window; WM_ERASEBKGND and WM_ICONERASEBKGND fill with the background and
// return 1; WM_CLOSE destroys the window; anything else returns 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Starts (or restarts, for the same window and id) a timer on a window; no procedure is
// supported (`timerProc` must be null). Windows' semantics: WM_TIMER(wParam `id`) is produced
// by GetMessage when the timer is due and nothing of higher order is ready; at most one is
// pending per timer; the due times lie on the grid start + n * `elapse` (below 10 ms counts as
// 10), and after a stall that missed several of them only one WM_TIMER follows and the grid
// goes on from the next due time after now: no backlog. Returns `id`, or 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timerProc);

// Stops the timer and drops its pending WM_TIMER. FALSE if there is no such timer.
BOOL KillTimer(HWND window, UINT_PTR id);

// ---- The dialog manager (platform/common/dialog_manager.cpp, the same for every backend)

// The keyboard interface of a dialog, for a modal loop to call before dispatching: a
// WM_KEYDOWN of the dialog with VK_ESCAPE sends it WM_COMMAND IDCANCEL, with VK_RETURN
// WM_COMMAND IDOK, and returns TRUE. FALSE for every other message, which the loop dispatches.
BOOL IsDialogMessage(HWND dialog, MSG* message);

// ---- Painting

// Marks the whole client area for repainting (`rect` is taken as the whole area), so that
// GetMessage produces WM_PAINT for it.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

// Starts painting in answer to WM_PAINT: validates the window and returns a device context
// for drawing into its client area (also in paint->hdc, with rcPaint the client area).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);

// Ends painting: what was drawn with the paint's device context becomes visible.
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---- Icons, resources and common controls

// Draws an icon with its top-left corner at x, y of the device context's window: the icon's
// 32-bit image of SM_CXICON size (else the nearest), blended over what is there.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);

// The module whose resources FindDialogResource and FindIconResource give: this program,
// named by null. `name` must be null. (platform/common/dialog_manager.cpp)
HINSTANCE GetModuleHandle(LPCSTR name);

// The program's icon `name` (MAKEINTRESOURCE of its number; FindIconResource). The handle
// stays valid for the whole run and is never released. Null if there is no such icon.
// (platform/common/resource_icons.cpp for the backends on the window tree)
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// Registers the common-control classes; nothing of ours needs registering. TRUE when
// dwSize is 8, FALSE otherwise.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

// ---- OpenGL: the GDI and WGL services the engine's context creation calls

// A failure must not look like success, though the engine reports nothing itself: a backend
// says on standard error which step failed (pixel format, context, make current), or keeps
// the first failure for its test control (headless_control.h).

// The device context of a window; null when the window has none.
HDC GetDC(HWND window);
// The 1-based index of the best format for the descriptor, or 0 when none fits.
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor);
// Gives the window its pixel format; 0 on failure.
BOOL SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* descriptor);
// A new OpenGL rendering context for the device context's format; null on failure.
HGLRC wglCreateContext(HDC dc);
// Makes the context current on the calling thread with the device context; 0 on failure.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
// Shows the back buffer of a double-buffered format.
BOOL SwapBuffers(HDC dc);

// ---- Start-up

// Connects to the window system. The program entry calls it once, before the application
// object runs. Returns null on success, else one line saying why not (for instance
// "cannot open display \":5\""); the entry prints it and ends the program with status 1.
const char* StartWindowSystem();
