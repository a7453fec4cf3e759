// glLightfv and glMaterialfv. A light's position and spot direction are taken to eye
// coordinates by the model-view matrix current at the call, as OpenGL does; materials set the
// front face, the one the one-sided light model uses for both sides.
#include <GL/gl.h>

#include <cstring>

#include "gl11/context.h"

using gl11::CurrentGl11Context;
using gl11::Gl11ContextOutsideBegin;
using gl11::LIGHT_COUNT;
using gl11::LightSource;
using gl11::MaterialState;
using gl11::TransformVector3;
using gl11::TransformVector4;

namespace {

const GLenum FRONT = 0x0404;
const GLenum AMBIENT_AND_DIFFUSE = 0x1602;
const float MAX_SHININESS = 128.0f;

void Copy4(float* to, const GLfloat* from) {
    std::memcpy(to, from, 4 * sizeof(float));
}

}  // namespace

void glLightfv(GLenum light, GLenum pname, const GLfloat* params) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context == nullptr || params == nullptr || light < GL_LIGHT0 ||
        light >= GL_LIGHT0 + LIGHT_COUNT) {
        return;
    }
    LightSource& source = context->lighting.lights[light - GL_LIGHT0];
    switch (pname) {
        case GL_POSITION:
            TransformVector4(context->modelView, params, source.position);
            break;
        case GL_SPOT_DIRECTION:
            TransformVector3(context->modelView, params, source.spotDirection);
            break;
        case GL_AMBIENT:
            Copy4(source.ambient, params);
            break;
        case GL_DIFFUSE:
            Copy4(source.diffuse, params);
            break;
        case GL_SPECULAR:
            Copy4(source.specular, params);
            break;
        default:
            break;
    }
}

// Allowed between glBegin and glEnd: later vertices of the batch take the new material.
// GL_BACK alone changes nothing visible with the one-sided light model.
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params) {
    Gl11Context* context = CurrentGl11Context();
    if (context == nullptr || params == nullptr || (face != GL_FRONT_AND_BACK && face != FRONT)) {
        return;
    }
    MaterialState& material = context->lighting.material;
    switch (pname) {
        case GL_AMBIENT:
            Copy4(material.ambient, params);
            break;
        case GL_DIFFUSE:
            Copy4(material.diffuse, params);
            break;
        case AMBIENT_AND_DIFFUSE:
            Copy4(material.ambient, params);
            Copy4(material.diffuse, params);
            break;
        case GL_SPECULAR:
            Copy4(material.specular, params);
            break;
        case GL_EMISSION:
            Copy4(material.emission, params);
            break;
        case GL_SHININESS:
            // Outside 0 to 128 OpenGL reports an error and keeps the old value.
            if (params[0] >= 0.0f && params[0] <= MAX_SHININESS) {
                material.shininess = params[0];
            }
            break;
        default:
            break;
    }
}
