// What the parts of the headless backend share: the hooks of the window tree on the virtual
// clock, the call log and faults, and the hooks that tear state down.
// Not for use outside the backend.
#pragma once

#include <string>

#include "platform/common/window_tree.h"
#include "platform/headless/headless_control.h"
#include "platform/windows_api/windows_types.h"

// The functions of the contract (backend_table.h); the backend defines those its table
// (headless_binding.cpp) names, which makes them the program's.
namespace headless {
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_BACKEND_FUNCTION, )
const char* StartWindowSystem();
}  // namespace headless

namespace headless::detail {

// The virtual clock and its wait (headless_messages.cpp).
MessageQueue::Time Now();
bool WaitUntil(MessageQueue::Time due);
void MessageTaken(const MSG& message);
void ResetMessages();

// Device contexts, surfaces and contexts (headless_gl.cpp).
// The window's one device context, made on first use; null for no window.
HDC WindowDC(HWND window);
void ReleaseWindowSurface(HWND window);
void ResetGraphics();

// Call log and faults (headless_control.cpp).
void LogCall(const std::string& call);
bool Faulty(Fault fault);
void ResetControl();

}  // namespace headless::detail
