// The layer in a context the program made and draws in too (a GLFW or SDL2 program with an
// OpenGL 3.3 core or ES 3.0 context): a library over the layer brackets its calls with these,
// so that the layer's context is made when first needed and the program finds its own
// bindings and the state it set as it left them.
#pragma once

#include "gl11/context_version.h"

namespace gl11 {

// What the context that is current offers, for a library to say why it cannot draw there: its
// version, and the depth buffer of the framebuffer bound for drawing.
struct HostContextInfo : ContextVersion {
    int depthBits = 0;
};
HostContextInfo QueryHostContext();

// At the start of the library's calls. The first time on this thread, makes the layer's
// context in the context that is current and makes it current; false when it cannot (no
// context, or one below OpenGL 3.0 or ES 3.0), the calls then doing nothing. Since the
// program may have changed ES state meanwhile, the next draw and clear set theirs again.
bool EnterHostCalls();
// At the end of the library's calls: draws what was collected, then binds again the program,
// vertex array and array buffer that the program had bound before the layer's draws.
void LeaveHostCalls();

}  // namespace gl11
