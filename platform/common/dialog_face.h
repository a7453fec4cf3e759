// The dialog face colour of the classic desktop, behind everything a dialog shows; the
// backends that draw a dialog's face themselves (X11, Wayland) paint it in 0xRRGGBB.
#pragma once

#include <cstdint>

constexpr std::uint32_t kDialogFace = 0xF0F0F0;
