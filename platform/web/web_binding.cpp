// The web backend's table, and the contract's functions of the page, whose one backend it is:
// each calls the table's entry, a constant, so directly (backend_table.h). Direct calls matter
// here: Asyncify pauses inside GetMessage only through calls it can follow.
#include "platform/web/web_internal.h"

namespace web {

constexpr BackendTable kTable = window_tree::OnTree({
    .name = "web",
    .GetMessage = web::GetMessage,
    .DrawIcon = web::DrawIcon,
    .GetDC = web::GetDC,
    .ChoosePixelFormat = web::ChoosePixelFormat,
    .SetPixelFormat = web::SetPixelFormat,
    .wglCreateContext = web::wglCreateContext,
    .wglMakeCurrent = web::wglMakeCurrent,
    .SwapBuffers = web::SwapBuffers,
    .StartWindowSystem = web::StartWindowSystem,
});

}  // namespace web

VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_CALL_ENTRY, web::kTable)

const char* StartWindowSystem() {
    return web::StartWindowSystem();
}
