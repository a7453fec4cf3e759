// Icons and the common-control switch for the backends on the window tree: an icon is its
// group of images in the program's resources, which a backend draws or hands on itself.
#include <map>

#include "platform/common/resource_icons.h"

// An icon is its group of images, found by number in the program's resources.
struct HICON__ {
    const IconGroup* group = nullptr;
};

namespace resource_icons {

HICON LoadIcon(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
    const IconGroup* group = FindIconResource(id);
    if (group == nullptr) {
        return nullptr;
    }
    // One handle per icon for the whole run, as the program's icons are never released.
    static std::map<int, HICON__> icons;
    HICON__& icon = icons[id];
    icon.group = group;
    return &icon;
}

const IconGroup* GroupOf(HICON icon) {
    return icon != nullptr ? icon->group : nullptr;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls) {
    return controls != nullptr && controls->dwSize == 8 ? TRUE : FALSE;
}

}  // namespace resource_icons
