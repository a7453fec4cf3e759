// The subset's state calls: capabilities, depth test, clears, hint, shade and polygon mode,
// line width, viewport, flush and finish. Lighting, normalising, shading and polygon mode are
// state of the layer's own, which vertices take as they are given. What ES does itself is
// recorded and reaches ES when a draw or clear needs it (draw_state.cpp); a change draws the
// primitives collected under the old value first. Arguments OpenGL would reject with an error
// are ignored.
#include <GL/gl.h>

#include "gl11/context.h"
#include "gl11/es_state.h"

using gl11::EsClear;
using gl11::EsFinish;
using gl11::EsFlush;
using gl11::EsReachable;
using gl11::FlushPrimitives;
using gl11::Gl11ContextOutsideBegin;
using gl11::LIGHT_COUNT;

namespace {

// GL_NEVER .. GL_ALWAYS
const GLenum FIRST_DEPTH_FUNC = 0x0200;
const GLenum LAST_DEPTH_FUNC = 0x0207;
const GLbitfield STENCIL_BUFFER_BIT = 0x00000400;
const GLbitfield ACCUM_BUFFER_BIT = 0x00000200;

// Sets a value that decides how ES draws; primitives collected under the old value are drawn
// with it first.
template <typename T>
void Change(Gl11Context* context, T* value, T wanted) {
    if (*value != wanted) {
        FlushPrimitives(context);
        *value = wanted;
    }
}

void SetCapability(GLenum cap, bool enabled) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context == nullptr) {
        return;
    }
    if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + LIGHT_COUNT) {
        context->lighting.lights[cap - GL_LIGHT0].enabled = enabled;
        return;
    }
    switch (cap) {
        case GL_LIGHTING:
            context->lightingEnabled = enabled;
            break;
        case GL_NORMALIZE:
            context->normalize = enabled;
            break;
        case GL_CULL_FACE:
            // ES culls filled triangles; the layer culls the outlines of GL_LINE mode itself.
            Change(context, &context->cullFace, enabled);
            break;
        case GL_DEPTH_TEST:
            Change(context, &context->es.depthTest, enabled);
            break;
        default:
            break;
    }
}

}  // namespace

void glEnable(GLenum cap) {
    SetCapability(cap, true);
}

void glDisable(GLenum cap) {
    SetCapability(cap, false);
}

void glDepthFunc(GLenum func) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && func >= FIRST_DEPTH_FUNC && func <= LAST_DEPTH_FUNC) {
        Change(context, &context->es.depthFunc, static_cast<unsigned int>(func));
    }
}

// Clamped to [0, 1] as OpenGL 1.1 and ES do.
void glClearDepth(GLclampd depth) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        const float value = static_cast<float>(depth);
        context->es.clearDepth = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    }
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        float* color = context->es.clearColor;
        color[0] = red;
        color[1] = green;
        color[2] = blue;
        color[3] = alpha;
    }
}

void glClearStencil(GLint s) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        context->es.clearStencil = s;
    }
}

// ES interpolates perspective-correctly in any case, so the hint changes nothing.
void glHint(GLenum target, GLenum mode) {
    (void)target;
    (void)mode;
}

void glShadeModel(GLenum mode) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && (mode == GL_FLAT || mode == GL_SMOOTH)) {
        context->flatShading = mode == GL_FLAT;
    }
}

// Widths above 1 reach ES, which may draw them 1 pixel wide (WebGL often does).
void glLineWidth(GLfloat width) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && width > 0.0f) {
        Change(context, &context->es.lineWidth, width);
    }
}

// Front and back faces share one mode: GL_FILL, or GL_LINE for outlines.
void glPolygonMode(GLenum face, GLenum mode) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && face == GL_FRONT_AND_BACK && (mode == GL_FILL || mode == GL_LINE)) {
        context->lineMode = mode == GL_LINE;
    }
}

void glClear(GLbitfield mask) {
    const GLbitfield known =
        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | STENCIL_BUFFER_BIT | ACCUM_BUFFER_BIT;
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && (mask & ~known) == 0) {
        FlushPrimitives(context);
        if (EsReachable(context)) {
            gl11::ApplyClearState(context);
            // There is no accumulation buffer to clear.
            EsClear(mask & ~ACCUM_BUFFER_BIT);
        }
    }
}

void glFlush() {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr) {
        FlushPrimitives(context);
        if (EsReachable(context)) {
            EsFlush();
        }
    }
}

void glFinish() {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr) {
        FlushPrimitives(context);
        if (EsReachable(context)) {
            EsFinish();
        }
    }
}

// In window pixels; ES gets it scaled to the drawing buffer.
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && width >= 0 && height >= 0) {
        gl11::EsSettings& es = context->es;
        const int wanted[4] = {x, y, width, height};
        if (!es.viewportSet || es.viewport[0] != x || es.viewport[1] != y ||
            es.viewport[2] != width || es.viewport[3] != height) {
            FlushPrimitives(context);
            es.viewportSet = true;
            for (int i = 0; i < 4; ++i) {
                es.viewport[i] = wanted[i];
            }
        }
    }
}
