// What the layer draws with in OpenGL ES 3.0 / WebGL 2: one shader program that passes on the
// clip-space positions and colours it is given, a vertex array and one vertex buffer that every
// batch streams through.
// Everything here is ES; nothing else of the layer includes the ES headers for drawing.
#pragma once

namespace gl11 {

struct DrawVertex {
    float position[4];  // clip coordinates
    float color[4];     // final colour: lit or current, clamped
};

struct EsRenderer {
    unsigned int program = 0;
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    // The link status is asked for at the first draw, not at creation: asking waits for the
    // compiler, which meanwhile works while the program does other things (a browser compiles
    // in another process).
    bool linkChecked = false;
    bool linked = false;
    // The program was compiled and linked by someone else (the web page, while the program
    // loaded) from the layer's shaders; if at the first draw it turns out otherwise, the layer
    // makes its own.
    bool programGiven = false;
    // The program, vertex array and buffer are bound in the ES context. Cleared whenever the ES
    // context may have been used by another layer context since.
    bool bound = false;
    // Draw calls made, for the tests that hold the layer to one draw per batch.
    unsigned long draws = 0;
    // In a context that the program draws in too (host_calls.cpp): the program, vertex array
    // and array buffer the program had bound, taken before the layer binds its own and put
    // back when the library's calls end.
    bool hosted = false;
    bool programBindingsSaved = false;
    int savedBindings[3] = {0, 0, 0};
};

// In the ES context current on this thread: starts compiling and linking the program, or takes
// over program (not 0) made there from the same shaders, and makes the vertex array and
// buffer. On failure to make them deletes what it made, program too, and returns false.
bool CreateEsRenderer(EsRenderer* renderer, unsigned int program = 0);
void DestroyEsRenderer(EsRenderer* renderer);
// Draws count vertices as independent lines (lines true) or triangles. Nothing is drawn by a
// program that failed to link, which is said once on standard error.
void EsDraw(EsRenderer* renderer, bool lines, const DrawVertex* vertices, int count);
// Whether the renderer's objects are there in the ES context that is current, and the program
// is the layer's: a context ended and made again under the same handle has none, or names of
// the program's own under the same numbers.
bool EsRendererAlive(const EsRenderer& renderer);
// For a hosted renderer: binds again what the program had bound before the layer's draws,
// if any came since the last call.
void EsRestoreProgramBindings(EsRenderer* renderer);

}  // namespace gl11
