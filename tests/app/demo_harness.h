// The main dialog's set-up and frame steps without the dialog: the engine's context on a bare
// headless window of a given size, the demonstration's scene, and frames drawn one at a time
// as the timer draws them. Shared by the tests that look at or count what a frame does.
#pragma once

#include "platform/headless/headless_control.h"

// Resets the backend, makes a window of the given size, creates the engine's context on it,
// sets the default state and builds the demonstration's scene from angle 0. Null when no
// context could be made.
HWND StartDemoHarness(int width, int height);

// One frame as the timer draws it: clear, the demonstration's scene work, present, advance.
// Allocates nothing of its own; headless::PublishedPicture gives what it presented.
void DrawDemoFrame();

// Releases the scenes and puts the angle and the backend back as they were at the start.
void StopDemoHarness();
