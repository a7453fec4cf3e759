// Material: its defaults and the calls that hand it to OpenGL. Apply sets every switch it
// owns on each call, so a mesh never inherits another material's culling or shading.
#include "scene/material.h"

#include <GL/gl.h>

#include "scene/color.h"
#include "scene/gl_calls.h"

Material::Material() {
    Reset();
}

void Material::Reset() {
    SetColor(ambient, 0.2f, 0.2f, 0.2f, 0.2f);
    SetColor(specular, 0.2f, 0.2f, 0.2f, 0.2f);
    SetColor(diffuse, 0.2f, 0.2f, 0.2f, 0.2f);
    SetColor(emission, 0.0f, 0.0f, 0.0f, 0.0f);
    SetColor(color, 0.2f, 0.2f, 0.2f, 0.2f);
    shininess = 0.1f;
    smooth = 0;
    enabled = 1;
    twoSided = 0;
    wireframe = 0;
}

void Material::Apply() {
    vestrimo::detail::GlCalls glCalls;
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &shininess);
    if (twoSided != 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    glPolygonMode(GL_FRONT_AND_BACK, wireframe != 0 ? GL_LINE : GL_FILL);
    glShadeModel(smooth != 0 ? GL_SMOOTH : GL_FLAT);
}
