// The subset's state calls: capabilities, depth test, clears, hint, shade and polygon mode,
// line width, viewport and flush. What ES does itself is forwarded; lighting, normalising,
// shading and polygon mode are state of the layer's own. What reaches ES is recorded as well,
// so that it can be set again after a lost context. Arguments OpenGL would reject with an
// error are ignored.
#include <GL/gl.h>

#include "gl11/context.h"
#include "gl11/es_state.h"

using gl11::EsClear;
using gl11::EsClearColor;
using gl11::EsClearDepth;
using gl11::EsClearStencil;
using gl11::EsDepthFunc;
using gl11::EsFlush;
using gl11::EsLineWidth;
using gl11::EsReachable;
using gl11::EsSetCapability;
using gl11::Gl11ContextOutsideBegin;
using gl11::LIGHT_COUNT;

namespace {

// GL_NEVER .. GL_ALWAYS
const GLenum FIRST_DEPTH_FUNC = 0x0200;
const GLenum LAST_DEPTH_FUNC = 0x0207;
const GLbitfield STENCIL_BUFFER_BIT = 0x00000400;
const GLbitfield ACCUM_BUFFER_BIT = 0x00000200;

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
            context->cullFace = enabled;
            if (EsReachable(context)) {
                EsSetCapability(cap, enabled);
            }
            break;
        case GL_DEPTH_TEST:
            context->es.depthTest = enabled;
            if (EsReachable(context)) {
                EsSetCapability(cap, enabled);
            }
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
        context->es.depthFunc = func;
        if (EsReachable(context)) {
            EsDepthFunc(func);
        }
    }
}

// Clamped to [0, 1] as OpenGL 1.1 and ES do.
void glClearDepth(GLclampd depth) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        const float value = static_cast<float>(depth);
        context->es.clearDepth = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
        if (EsReachable(context)) {
            EsClearDepth(context->es.clearDepth);
        }
    }
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        float* color = context->es.clearColor;
        color[0] = red;
        color[1] = green;
        color[2] = blue;
        color[3] = alpha;
        if (EsReachable(context)) {
            EsClearColor(red, green, blue, alpha);
        }
    }
}

void glClearStencil(GLint s) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        context->es.clearStencil = s;
        if (EsReachable(context)) {
            EsClearStencil(s);
        }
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
        context->es.lineWidth = width;
        if (EsReachable(context)) {
            EsLineWidth(width);
        }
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
    if (context != nullptr && EsReachable(context) && (mask & ~known) == 0) {
        // There is no accumulation buffer to clear.
        EsClear(mask & ~ACCUM_BUFFER_BIT);
    }
}

void glFlush() {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && EsReachable(context)) {
        EsFlush();
    }
}

// In window pixels; ES gets it scaled to the drawing buffer.
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && width >= 0 && height >= 0) {
        gl11::EsSettings& es = context->es;
        es.viewportSet = true;
        es.viewport[0] = x;
        es.viewport[1] = y;
        es.viewport[2] = width;
        es.viewport[3] = height;
        gl11::ApplyViewport(context);
    }
}
