// The headless backend's table, and the contract's functions of a program whose one backend it
// is: each calls the table's entry, a constant, so directly (backend_table.h).
#include "platform/headless/headless_internal.h"

namespace headless {

constexpr BackendTable kTable = window_tree::OnTree({
    .name = "headless",
    .GetMessage = headless::GetMessage,
    .DrawIcon = headless::DrawIcon,
    .GetDC = headless::GetDC,
    .ChoosePixelFormat = headless::ChoosePixelFormat,
    .SetPixelFormat = headless::SetPixelFormat,
    .wglCreateContext = headless::wglCreateContext,
    .wglMakeCurrent = headless::wglMakeCurrent,
    .SwapBuffers = headless::SwapBuffers,
    .StartWindowSystem = headless::StartWindowSystem,
});

}  // namespace headless

VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_CALL_ENTRY, headless::kTable)

const char* StartWindowSystem() {
    return headless::StartWindowSystem();
}
