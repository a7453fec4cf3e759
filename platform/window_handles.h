// The window-system handles that the engine's public interface names: the host window, its
// device context and the OpenGL rendering context. Declared exactly as Windows declares them
// (STRICT handles), so this header and <windows.h> agree wherever both are seen.
#pragma once

typedef struct HWND__* HWND;
typedef struct HDC__* HDC;
typedef struct HGLRC__* HGLRC;
