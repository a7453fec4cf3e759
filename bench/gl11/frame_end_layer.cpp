// The end of a frame through the layer: its context made in the current ES 3 context, and at
// the end of each frame what a swap does (the layer draws what it collected), then ES's
// glFinish.
#include <GLES3/gl3.h>

#include "bench/gl11/frame_end.h"
#include "gl11/gl11_context.h"

namespace bench_gl11 {

namespace {

Gl11Context* g_context = nullptr;

}  // namespace

bool FrameSetUp() {
    g_context = Gl11CreateContext();
    Gl11MakeCurrent(g_context);
    return g_context != nullptr;
}

void FrameEnd() {
    Gl11Flush(g_context);
    glFinish();
}

void FrameTearDown() {
    Gl11DestroyContext(g_context);
    g_context = nullptr;
}

}  // namespace bench_gl11
