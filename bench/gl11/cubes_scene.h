// The scenes of the cube benchmark drawn by the engine, as a module the benchmark loads: N
// cubes, and the demonstration's own scene. Built once for each engine (over Mesa's OpenGL 1.1,
// over the OpenGL 1.1 layer on ES 3, and the engine's build for core contexts), so that one
// program times them side by side, though they cannot share one program's symbols.
#pragma once

// The modules are built with hidden symbols; these are what they offer.
#define CUBES_EXPORT __attribute__((visibility("default")))

extern "C" {

// In the OpenGL context current on the thread (for the layer's module, an ES 3 context; for
// the core build's, a 3.3 core profile): sets the engine's state for a width x height surface
// and makes a scene of `cubes` cubes. False when the module's engine cannot draw there.
CUBES_EXPORT bool CubesSetUp(int cubes, int width, int height);
// One frame: the engine's Clear, Update and Render, the end of the frame (what a swap
// completes) and glFinish.
CUBES_EXPORT void CubesFrame();
// Releases the scene (and the layer's context), in the same OpenGL context.
CUBES_EXPORT void CubesTearDown();

// The same for the demonstration's scene (app/demo_scene.cpp, one spinning cube and the
// axes), each frame as the dialog makes it: Clear, the demonstration's frame, the end of the
// frame, then the cube's turn advanced.
CUBES_EXPORT bool DemoSceneSetUp(int width, int height);
CUBES_EXPORT void DemoSceneFrame();
CUBES_EXPORT void DemoSceneTearDown();

using CubesSetUpFunction = bool (*)(int, int, int);
using CubesFrameFunction = void (*)();
using CubesTearDownFunction = void (*)();
using DemoSceneSetUpFunction = bool (*)(int, int);
}
