// Start-up on Windows: the window system is there with the process, so there is nothing to
// connect to. The manifest makes the program DPI-aware before any window exists.
//
// The Windows platform is Windows itself: it supplies only what Windows lacks
// (program_services.h), the dialogs from resources (win32_dialog) and this start-up.
#include "platform/program_services.h"

const char* StartWindowSystem() {
    return nullptr;
}
