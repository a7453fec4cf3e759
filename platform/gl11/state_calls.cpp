// The subset's state calls: capabilities, depth test, clears, hint, shade and polygon mode,
// line width, viewport and flush. What ES does itself is forwarded; lighting, normalising,
// shading and polygon mode are state of the layer's own. Arguments OpenGL would reject with an
// error are ignored.
#include <GL/gl.h>

#include "platform/gl11/context.h"
#include "platform/gl11/es_state.h"

using gl11::EsClear;
using gl11::EsClearColor;
using gl11::EsClearDepth;
using gl11::EsClearStencil;
using gl11::EsDepthFunc;
using gl11::EsFlush;
using gl11::EsLineWidth;
using gl11::EsSetCapability;
using gl11::EsViewport;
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
            EsSetCapability(cap, enabled);
            break;
        case GL_DEPTH_TEST:
            EsSetCapability(cap, enabled);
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
    if (Gl11ContextOutsideBegin() != nullptr && func >= FIRST_DEPTH_FUNC &&
        func <= LAST_DEPTH_FUNC) {
        EsDepthFunc(func);
    }
}

// ES clamps the value to [0, 1] as OpenGL 1.1 does.
void glClearDepth(GLclampd depth) {
    if (Gl11ContextOutsideBegin() != nullptr) {
        EsClearDepth(static_cast<float>(depth));
    }
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (Gl11ContextOutsideBegin() != nullptr) {
        EsClearColor(red, green, blue, alpha);
    }
}

void glClearStencil(GLint s) {
    if (Gl11ContextOutsideBegin() != nullptr) {
        EsClearStencil(s);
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
    if (Gl11ContextOutsideBegin() != nullptr && width > 0.0f) {
        EsLineWidth(width);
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
    if (Gl11ContextOutsideBegin() != nullptr && (mask & ~known) == 0) {
        // There is no accumulation buffer to clear.
        EsClear(mask & ~ACCUM_BUFFER_BIT);
    }
}

void glFlush() {
    if (Gl11ContextOutsideBegin() != nullptr) {
        EsFlush();
    }
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (Gl11ContextOutsideBegin() != nullptr && width >= 0 && height >= 0) {
        EsViewport(x, y, width, height);
    }
}
