// The X11 backend as an entry of the Linux program's table of backends (platform/linux).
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

extern const BackendTable kTable{"x11", "DISPLAY", Present,
                                 VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_ENTRY_ALL, x11)};

}  // namespace x11
