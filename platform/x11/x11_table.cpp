// The X11 backend as an entry of the Linux program's table of backends (platform/linux): its
// own functions over the window tree's.
#include <cstdlib>

#include "platform/x11/x11_state.h"

namespace x11 {

namespace {

// A server is to be tried when DISPLAY names one; XOpenDisplay finds out whether it is there.
bool Present() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

}  // namespace

extern constinit const BackendTable kTable = window_tree::OnTree({
    .name = "x11",
    .lookingFor = "DISPLAY",
    .present = Present,
    .GetMessage = x11::GetMessage,
    .DrawIcon = x11::DrawIcon,
    .GetDC = window_tree::NumberedDC,
    .ChoosePixelFormat = x11::ChoosePixelFormat,
    .SetPixelFormat = x11::SetPixelFormat,
    .wglCreateContext = x11::wglCreateContext,
    .wglMakeCurrent = x11::wglMakeCurrent,
    .SwapBuffers = x11::SwapBuffers,
    .StartWindowSystem = x11::StartWindowSystem,
});

}  // namespace x11
