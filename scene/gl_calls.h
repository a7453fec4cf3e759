// GlCalls: brackets the OpenGL calls of each public function that makes any. Over the system's
// OpenGL it does nothing; in the build over our own OpenGL 1.1 layer, which draws in a context
// the program draws in too, the outermost bracket's end draws what the layer collected and
// gives the program its own bindings back.
#pragma once

namespace vestrimo::detail {

class GlCalls {
public:
    GlCalls();
    ~GlCalls();
    GlCalls(const GlCalls&) = delete;
    GlCalls& operator=(const GlCalls&) = delete;
};

}  // namespace vestrimo::detail
