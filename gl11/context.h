// Gl11Context: one context's OpenGL 1.1 state, kept on the CPU, and its ES objects. The
// gl* calls of the layer find it through CurrentGl11Context.
#pragma once

#include <vector>

#include "gl11/es_renderer.h"
#include "gl11/lighting.h"
#include "gl11/matrix_math.h"

namespace gl11 {

// A vertex between glBegin and glEnd, with everything it took when glVertex3f was called:
// its clip coordinates and its colour.
using BatchVertex = DrawVertex;

// The ES state the program has set through the layer, which reaches ES when a draw or a clear
// needs it (draw_state.cpp). The viewport is in window pixels (see EsSurface).
struct EsSettings {
    bool depthTest = false;
    unsigned int depthFunc = 0x0201;  // GL_LESS
    float clearDepth = 1.0f;
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int clearStencil = 0;
    float lineWidth = 1.0f;
    bool viewportSet = false;
    int viewport[4] = {0, 0, 0, 0};
};

// What the ES context has now of the state above, so that only changes are set. Unknown (a
// new, restored or shared ES context: valid and clearValid false), everything is set again.
struct EsInEffect {
    bool valid = false;       // what draws use
    bool clearValid = false;  // what clears use
    bool depthTest = false;
    bool cullFace = false;
    unsigned int depthFunc = 0;
    float lineWidth = 0.0f;
    bool viewportKnown = false;
    int viewport[4] = {0, 0, 0, 0};
    float clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float clearDepth = 0.0f;
    int clearStencil = 0;
};

// The surface the context draws into: its size in the window's pixels, which the program
// speaks in, and the size of its drawing buffer, which may hold more (a screen with several
// device pixels to a window pixel). 0 until the window system says; then equal sizes.
struct EsSurface {
    int windowWidth = 0;
    int windowHeight = 0;
    int bufferWidth = 0;
    int bufferHeight = 0;
    // The ES context has lost its objects and state (a WebGL context lost by the browser):
    // calls change the layer's state but reach no ES until it is restored.
    bool lost = false;
};

}  // namespace gl11

struct Gl11Context {
    gl11::EsRenderer renderer;
    gl11::EsSettings es;
    gl11::EsInEffect inEffect;
    gl11::EsSurface surface;

    gl11::Mat4 modelView = gl11::IdentityMatrix();
    gl11::Mat4 projection = gl11::IdentityMatrix();
    bool projectionMode = false;  // GL_PROJECTION selected, else GL_MODELVIEW

    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float normal[3] = {0.0f, 0.0f, 1.0f};
    gl11::LightingState lighting;
    bool lightingEnabled = false;
    bool normalize = false;
    bool cullFace = false;
    bool flatShading = false;
    bool lineMode = false;

    // Between glBegin and glEnd: the mode, the vertices so far, the matrix that takes them to
    // clip coordinates and, with lighting on, the normal matrix of the model-view matrix;
    // neither matrix can change before glEnd.
    bool insideBegin = false;
    unsigned int primitive = 0;
    std::vector<gl11::BatchVertex> batch;
    gl11::Mat4 clipMatrix = gl11::IdentityMatrix();
    float normalMatrix[9] = {};
    // The primitives glEnd has collected since the last draw, all lines or all triangles,
    // drawn in one ES call by FlushPrimitives.
    std::vector<gl11::DrawVertex> pending;
    bool pendingLines = false;
};

namespace gl11 {

// The current context, or null.
Gl11Context* CurrentGl11Context();
// The current context when a call other than the vertex calls may change its state: null
// when there is none or between glBegin and glEnd, where OpenGL rejects such calls.
Gl11Context* Gl11ContextOutsideBegin();
// The matrix that glMatrixMode selected.
Mat4& CurrentMatrix(Gl11Context* context);
// Whether calls may reach ES: the context's ES context has not been lost.
inline bool EsReachable(const Gl11Context* context) {
    return !context->surface.lost;
}
// Draws the collected primitives, with the ES state they were collected under, in one call.
// Called before anything that changes that state or must see them drawn (clears, flush,
// finish, the swap); nothing is drawn, and they are dropped, while the ES context is lost.
void FlushPrimitives(Gl11Context* context);
// Sets in ES what the program's clears use, where ES has something else.
void ApplyClearState(Gl11Context* context);

}  // namespace gl11
