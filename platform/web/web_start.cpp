// Start-up of the web backend: the page is the window system. It has to offer WebGL 2, which
// the OpenGL 1.1 subset draws with; a browser without it is told so on the page.
#include "platform/web/web_internal.h"
#include "platform/web/web_page.h"

namespace web {

const char* StartWindowSystem() {
    if (!web::page::Start()) {
        return "this browser offers no WebGL 2, which Vestrimo needs to draw";
    }
    window_tree::Use(web::TreeHooks());
    return nullptr;
}

}  // namespace web
