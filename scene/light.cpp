// Light: hands its position and spot direction to OpenGL and captures its own matrix.
// Colours, spot and attenuation values are held for the scene description file only.
#include "scene/light.h"

#include <GL/gl.h>

#include "scene/color.h"
#include "scene/gl_calls.h"

namespace {

const int LIGHT_LIMIT = 8;  // GL_LIGHT0 .. GL_LIGHT7, the lights every OpenGL provides

// GL_LIGHT0 + index, counted in unsigned arithmetic: an index read from a file may be any int,
// and the sum must wrap rather than overflow. OpenGL rejects the names that are no light.
GLenum LightName(int index) {
    return static_cast<GLenum>(GL_LIGHT0) + static_cast<GLenum>(index);
}

}  // namespace

// A light that nothing has given an index drives GL_LIGHT0, so Update never names an
// enumerant OpenGL rejects.
Light::Light() : enabled(1), index(0) {
    position[0] = 0.0f;
    position[1] = 0.0f;
    position[2] = 0.0f;
    direction[0] = 0.0f;
    direction[1] = -1.0f;
    direction[2] = 0.0f;
    SetColor(ambient, 0.1f, 0.1f, 0.1f, 1.0f);
    SetColor(diffuse, 0.3f, 0.3f, 0.3f, 1.0f);
    SetColor(specular, 1.0f, 1.0f, 1.0f, 1.0f);
    spot[0] = 45.0f;
    spot[1] = 0.5f;
    attenuation[0] = 0.0f;
    attenuation[1] = 0.0f;
    attenuation[2] = 0.0f;
    matrix.Identity();
}

void Light::SetEnabled(int flag) {
    vestrimo::detail::GlCalls glCalls;
    if (index >= 0 && index < LIGHT_LIMIT) {
        if (flag != 0) {
            glEnable(LightName(index));
        } else {
            glDisable(LightName(index));
        }
    }
    enabled = flag;
}

void Light::Update() {
    vestrimo::detail::GlCalls glCalls;
    // GL_POSITION reads four values; the record holds three. w = 0 keeps the directional light
    // (shining from the direction of position) that OpenGL has always been handed here.
    const float place[4] = {position[0], position[1], position[2], 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(position[0], position[1], position[2]);
    glLightfv(LightName(index), GL_POSITION, place);
    glLightfv(LightName(index), GL_SPOT_DIRECTION, direction);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.m);
}
