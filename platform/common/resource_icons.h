// LoadIcon and InitCommonControlsEx for the backends on the window tree, which keep an icon as
// its group of images in the program's resources and draw it or hand it on themselves
// (resource_icons.cpp).
#pragma once

#include "platform/backend.h"

namespace resource_icons {

HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

// The images of an icon LoadIcon gave; null for a null icon.
const IconGroup* GroupOf(HICON icon);

}  // namespace resource_icons
