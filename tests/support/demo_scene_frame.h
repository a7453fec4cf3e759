// The demonstration's frame (app/demo_scene.cpp) drawn into whatever OpenGL context is
// current, for comparing two implementations of the OpenGL 1.1 subset. Engine, demonstration
// and standard library only: it builds for the desktop and for the browser alike.
#pragma once

// The cube's turn in the reference pictures of subset-scene-png and in what is compared with
// them: three of its faces show.
const float DEMO_FRAME_ANGLE = 30.0f;

// The engine's default state and projection for width x height, the demonstration's set-up,
// and two frames with the cube turned by angle degrees; the second, cleared with the
// demonstration's dark blue, stays in the colour buffer. Releases the scenes afterwards.
void DrawDemoSceneFrame(int width, int height, float angle);
