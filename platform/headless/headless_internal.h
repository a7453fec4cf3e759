// What the parts of the headless backend share with one another: window geometry for the
// surfaces, the call log, and the hooks that tear state down. Not for use outside the backend.
#pragma once

#include <string>

#include "platform/headless/headless_control.h"
#include "platform/windows_types.h"

namespace headless::detail {

// Windows (headless_window.cpp).
bool IsLiveWindow(HWND window);
void ClientSize(HWND window, int* width, int* height);
void ResetWindows();

// Surfaces and contexts (headless_wgl.cpp).
void ReleaseWindowSurface(HWND window);
void ResetGraphics();

// Call log and faults (headless_control.cpp).
void LogCall(const std::string& call);
bool Faulty(Fault fault);
void ResetControl();

}  // namespace headless::detail
