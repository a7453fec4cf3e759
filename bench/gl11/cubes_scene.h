// A scene of N cubes drawn by the engine, as a module the cube benchmark loads: built once over
// Mesa's OpenGL 1.1 and once over the OpenGL 1.1 layer on OpenGL ES 3, so that one program
// times both engines, which cannot share one program's symbols, side by side.
#pragma once

// The modules are built with hidden symbols; these three are what they offer.
#define CUBES_EXPORT __attribute__((visibility("default")))

extern "C" {

// In the OpenGL context current on the thread (for the layer's module, an ES 3 context):
// sets the engine's state for a width x height surface and makes a scene of `cubes` cubes.
// False when the layer's context cannot be made.
CUBES_EXPORT bool CubesSetUp(int cubes, int width, int height);
// One frame: clear, the engine's Update and Render, the end of the frame (what a swap
// completes) and glFinish.
CUBES_EXPORT void CubesFrame();
// Releases the scene (and the layer's context), in the same OpenGL context.
CUBES_EXPORT void CubesTearDown();

using CubesSetUpFunction = bool (*)(int, int, int);
using CubesFrameFunction = void (*)();
using CubesTearDownFunction = void (*)();
}
