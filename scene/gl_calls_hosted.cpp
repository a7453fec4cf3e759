// GlCalls over our OpenGL 1.1 layer in the program's context: only the outermost bracket of
// nested calls (Render calling each model's Render) enters and leaves the layer, so that a
// frame's primitives are drawn together.
#include "gl11/host.h"
#include "scene/gl_calls.h"

namespace vestrimo::detail {

namespace {

thread_local int t_depth = 0;
// Whether the outermost bracket found a context the layer can draw in.
thread_local bool t_entered = false;

}  // namespace

GlCalls::GlCalls() {
    if (t_depth++ == 0) {
        t_entered = gl11::EnterHostCalls();
    }
}

GlCalls::~GlCalls() {
    if (--t_depth == 0 && t_entered) {
        gl11::LeaveHostCalls();
        t_entered = false;
    }
}

}  // namespace vestrimo::detail
