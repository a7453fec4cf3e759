// The Linux backends' tables (backend_table.h), each defined in its backend's folder.
#pragma once

#include "platform/backend_table.h"

namespace wayland {
extern const BackendTable kTable;
}  // namespace wayland
namespace x11 {
extern const BackendTable kTable;
}  // namespace x11
