// Rendering context of RenderEngine: default state, projection and clear, all plain OpenGL.
// Making the context and presenting frames, the calls into the window system, live in
// render_surface.cpp; the scene list in scene_list.cpp.
#include <GL/gl.h>
#include <GL/glu.h>

#include "engine/render_engine.h"
#include "scene/gl_calls.h"

void RenderEngine::InitState() {
    vestrimo::detail::GlCalls glCalls;
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearStencil(0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    // Lighting stays off for the whole run; materials and lights switch the rest.
    glDisable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glLineWidth(1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void RenderEngine::Resize(unsigned int width, unsigned int height) {
    vestrimo::detail::GlCalls glCalls;
    if (height == 0) {
        height = 1;
    }
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Near and far are the float constants of the 32-bit build, widened as they stand.
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    gluPerspective(45.0, aspect, static_cast<double>(0.1f), static_cast<double>(100.1f));
    // The scene graph builds its matrices on the model-view stack from the identity.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Called by every failure path of Create. It releases nothing: the handles stay in their
// fields for the rest of the run, as after a success.
void RenderEngine::Destroy() {}

void RenderEngine::Clear(int colorBuffer, int depthBuffer) {
    vestrimo::detail::GlCalls glCalls;
    GLbitfield mask = colorBuffer != 0 ? GL_COLOR_BUFFER_BIT : 0;
    if (depthBuffer != 0) {
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // Made even with an empty mask; the stencil buffer is never cleared.
    glClear(mask);
}

void RenderEngine::Clear() {
    Clear(1, 1);
}
