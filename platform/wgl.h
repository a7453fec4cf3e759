// The GDI and WGL services the engine's context creation calls: the host window's device
// context, the pixel format, the OpenGL rendering context and the buffer swap.
// Declared in our own words; each backend (platform/x11, platform/headless) defines them.
// A failure must not look like success, though the engine reports nothing itself: the X11
// backend says on standard error which step failed (pixel format, context, make current);
// the headless one keeps the first failure for its control (headless_control.h).
#pragma once

#include "platform/windows_types.h"

// What a window's pixel format must offer. The layout is the platform's: 40 bytes.
struct PIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
constexpr BYTE PFD_TYPE_RGBA = 0;
constexpr BYTE PFD_MAIN_PLANE = 0;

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
