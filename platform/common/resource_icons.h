// LoadIcon and InitCommonControlsEx for the backends that keep an icon as its group of images
// in the program's resources and draw it themselves (resource_icons.cpp).
#pragma once

#include "platform/backend_table.h"

namespace resource_icons {
VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_DECLARE_ICONS, )
}  // namespace resource_icons
