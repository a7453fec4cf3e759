// The Wayland backend as an entry of the Linux program's table of backends (platform/linux):
// its own functions over the window tree's.
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/wayland/wayland_state.h"

namespace wayland {

namespace {

// A compositor is to be tried when WAYLAND_DISPLAY names one, or where the socket libwayland
// falls back to, $XDG_RUNTIME_DIR/wayland-0, exists; connecting finds out whether it answers.
bool Present() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (name != nullptr && *name != '\0') {
        return true;
    }
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    struct stat socket {};
    return runtimeDir != nullptr && *runtimeDir != '\0' &&
           stat((std::string(runtimeDir) + "/wayland-0").c_str(), &socket) == 0 &&
           S_ISSOCK(socket.st_mode);
}

}  // namespace

extern constinit const BackendTable kTable = window_tree::OnTree({
    .name = "wayland",
    .lookingFor = "WAYLAND_DISPLAY or $XDG_RUNTIME_DIR/wayland-0",
    .present = Present,
    .GetMessage = wayland::GetMessage,
    .DrawIcon = wayland::DrawIcon,
    .GetDC = window_tree::NumberedDC,
    .ChoosePixelFormat = wayland::ChoosePixelFormat,
    .SetPixelFormat = wayland::SetPixelFormat,
    .wglCreateContext = wayland::wglCreateContext,
    .wglMakeCurrent = wayland::wglMakeCurrent,
    .SwapBuffers = wayland::SwapBuffers,
    .StartWindowSystem = wayland::StartWindowSystem,
});

}  // namespace wayland
