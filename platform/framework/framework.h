// The application framework in one include: application, windows, dialogs, message maps,
// painting and the shell manager, over the window system of windows_api.h.
#pragma once

#include "platform/framework/dialog.h"
#include "platform/framework/message_map.h"
#include "platform/framework/paint_dc.h"
#include "platform/framework/rect.h"
#include "platform/framework/shell_manager.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"
#include "platform/windows_api/windows_api.h"
