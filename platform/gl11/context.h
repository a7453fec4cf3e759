// Gl11Context: one context's OpenGL 1.1 state, kept on the CPU, and its ES objects. The
// gl* calls of the layer find it through CurrentGl11Context.
#pragma once

#include <vector>

#include "platform/gl11/es_renderer.h"
#include "platform/gl11/lighting.h"
#include "platform/gl11/matrix_math.h"

namespace gl11 {

// A vertex of the open glBegin batch, with everything it took when glVertex3f was called.
struct BatchVertex {
    float position[3];
    float color[4];
};

}  // namespace gl11

struct Gl11Context {
    gl11::EsRenderer renderer;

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

    // Between glBegin and glEnd: the mode, the vertices so far and, with lighting on, the
    // normal matrix of the model-view matrix, which cannot change before glEnd.
    bool insideBegin = false;
    unsigned int primitive = 0;
    std::vector<gl11::BatchVertex> batch;
    float normalMatrix[9] = {};
    // What glEnd hands to ES, kept to reuse its memory.
    std::vector<gl11::DrawVertex> drawList;
};

namespace gl11 {

// The current context, or null.
Gl11Context* CurrentGl11Context();
// The current context when a call other than the vertex calls may change its state: null
// when there is none or between glBegin and glEnd, where OpenGL rejects such calls.
Gl11Context* Gl11ContextOutsideBegin();
// The matrix that glMatrixMode selected.
Mat4& CurrentMatrix(Gl11Context* context);

}  // namespace gl11
