// The contract's functions of the web page, whose one backend this is: each calls the window
// tree's, the icons' or the backend's own directly (backend_table.h). Direct calls matter here:
// Asyncify pauses inside GetMessage only through calls it can follow.
#include "platform/common/resource_icons.h"
#include "platform/web/web_internal.h"

VESTRIMO_BACKEND_FUNCTIONS(VESTRIMO_BIND_ON_TREE, web)
