// What each module of the cube benchmark does around the engine's calls: for Mesa's OpenGL
// 1.1 nothing but glFinish; for the layer, its context, and the end of a frame as a swap
// makes it, then glFinish of ES; for the core build, a check of the context, then glFinish.
#pragma once

namespace bench_gl11 {

bool FrameSetUp();
void FrameEnd();
void FrameTearDown();

}  // namespace bench_gl11
