// The application framework in one include: application, windows, dialogs, message maps,
// painting and the shell manager, over the window system of windows_api.h.
#pragma once

#include "framework/dialog.h"
#include "framework/message_map.h"
#include "framework/paint_dc.h"
#include "framework/rect.h"
#include "framework/shell_manager.h"
#include "framework/win_app.h"
#include "framework/wnd.h"
#include "platform/windows_api/windows_api.h"
