// The end of a frame on Mesa's OpenGL 1.1: the work is done when glFinish returns.
#include <GL/gl.h>

#include "bench/gl11/frame_end.h"

namespace bench_gl11 {

bool FrameSetUp() {
    return true;
}

void FrameEnd() {
    glFinish();
}

void FrameTearDown() {}

}  // namespace bench_gl11
