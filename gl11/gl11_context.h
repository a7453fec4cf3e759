// The layer's contexts: each holds the OpenGL 1.1 state of the subset (matrices, lights,
// material, current colour and normal) and the ES objects it draws with. The window system
// makes its ES 3.0 or WebGL 2 context current first, then the matching layer context.
#pragma once

struct Gl11Context;

// Starts compiling the shaders and makes the buffers in the ES context current on this thread.
// Returns null when the objects cannot be made, leaving none behind; shaders that do not build
// are found at the first draw, which then draws nothing.
Gl11Context* Gl11CreateContext();
// The same, taking over program, a name in the ES context current, linked or being linked
// with the layer's attribute names at the layer's places: vestrimo_position at 0 (clip
// coordinates), vestrimo_color at 1, passed through to the fragment's one output. A browser
// page makes it while the program loads, so that the compiler works meanwhile. It is checked
// at the first draw; one that does not do is deleted and the layer's own compiled then.
Gl11Context* Gl11CreateContextWithProgram(unsigned int program);
// The context whose state the gl* calls use from now on; null for none, and the calls then do
// nothing. The ES context the layer context was made in must be current whenever it draws.
// What the context that was current has collected is drawn first, so its ES context must
// still be current at this call.
void Gl11MakeCurrent(Gl11Context* context);
// Deletes the context's ES objects (its ES context must be current) and the context; if it is
// the current one, no context is current afterwards. Null is ignored.
void Gl11DestroyContext(Gl11Context* context);

// The layer collects primitives and draws them together: this draws what the context has
// collected so far, in its ES context, current on this thread. The window system calls it
// before the drawing buffer is shown or read (a swap); glFlush and glFinish do the same.
void Gl11Flush(Gl11Context* context);

// The window the context draws into is windowWidth x windowHeight pixels to the program and
// its drawing buffer bufferWidth x bufferHeight: viewports given in window pixels are scaled to
// the buffer from now on. Sizes below 1 are ignored. Draws what was collected before a change.
void Gl11SetSurfaceSize(Gl11Context* context, int windowWidth, int windowHeight, int bufferWidth,
                        int bufferHeight);
// The ES context has lost everything (the browser took a WebGL context away): until
// Gl11RestoreContext the calls keep the layer's state but make no ES call, and what was
// collected is dropped.
void Gl11LoseContext(Gl11Context* context);
// The ES context, current on this thread, is back but empty: makes the layer's ES objects
// again and sets the ES state the program had set, so that drawing goes on as before. False,
// the context staying lost, when the objects cannot be made.
bool Gl11RestoreContext(Gl11Context* context);
