// The Windows services as the framework, app/ and engine/ see them: on Windows the real
// declarations (<windows.h> and the common controls), elsewhere our stand-in (backend.h),
// which declares the same names with the same values. The one place that tells them apart.
#pragma once

#ifdef _WIN32
#include <windows.h>
// The common controls build on the declarations of windows.h.
#include <commctrl.h>
#else
#include "platform/backend.h"
#endif
