/// @file
/// @brief The window-system handles that RenderEngine names: the host window, its device
/// context and the OpenGL rendering context, declared as Windows declares them (STRICT
/// handles), so that this header and <windows.h> agree wherever both are seen.
#pragma once

/// @brief A window of Vestrimo's own window-system layer.
typedef struct HWND__* HWND;
/// @brief The device context of such a window.
typedef struct HDC__* HDC;
/// @brief An OpenGL rendering context made on a device context.
typedef struct HGLRC__* HGLRC;
