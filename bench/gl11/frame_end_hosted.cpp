// The end of a frame for the engine's build for core contexts: the engine's own calls make the
// layer's context and draw what it collected, so a frame ends with glFinish of the program's
// context. Set-up refuses a context that build cannot draw in.
#include <GLES3/gl3.h>

#include "bench/gl11/frame_end.h"
#include "gl11/host.h"

namespace bench_gl11 {

bool FrameSetUp() {
    const gl11::HostContextInfo info = gl11::QueryHostContext();
    return info.current && info.major >= 3 && info.depthBits > 0;
}

void FrameEnd() {
    glFinish();
}

void FrameTearDown() {}

}  // namespace bench_gl11
