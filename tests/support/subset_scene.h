// A scene that draws with every call of the engine's OpenGL 1.1 subset, built through the
// engine's own records and drawn into whatever OpenGL context is current, so that two
// implementations of the subset can be compared pixel by pixel. Engine and standard library
// only: it builds for the desktop and for the browser alike.
#pragma once

// Sets the default state and projection of a width x height surface, builds the scene and
// draws two frames; the second (cleared with the scene's own background) stays in the
// colour buffer. Lighting on: smooth and flat shading, outlines with and without culling, a
// two-sided back face, eight lights (light 0 positional, the others directional, one off),
// every material colour and shininess, scaled models.
void DrawSubsetScene(int width, int height);
