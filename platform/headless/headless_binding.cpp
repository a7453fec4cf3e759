// The contract's functions of a program whose one backend is the headless one: each calls the
// window tree's, the icons' or the backend's own directly (backend_table.h).
#include "platform/common/resource_icons.h"
#include "platform/headless/headless_internal.h"

VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_BIND_ON_TREE, headless)
