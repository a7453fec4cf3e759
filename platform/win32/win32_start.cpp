// Start-up on Windows: the window system is there with the process, so there is nothing to
// connect to. The manifest makes the program DPI-aware before any window exists.
#include "platform/program_services.h"

const char* StartWindowSystem() {
    return nullptr;
}
