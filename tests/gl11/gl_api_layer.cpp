// The function table of the layer: every name below is the layer's, through its GL/gl.h.
#include <GL/gl.h>
#include <GL/glu.h>

#include "tests/gl11/es_pixels.h"
#include "tests/gl11/gl_api.h"

namespace {

// The layer draws what it collected at glFinish; ES then reads what it drew.
void ReadLayerPixels(int width, int height, unsigned char* rgba) {
    glFinish();
    ReadEsPixels(width, height, rgba);
}

}  // namespace

const GlApi& LayerGlApi() {
    static const GlApi api = {
        glEnable,     glDisable,      glDepthFunc,   glClearDepth,   glClearColor,   glHint,
        glShadeModel, glLineWidth,    glPolygonMode, glClear,        glFlush,        glViewport,
        glMatrixMode, glLoadIdentity, glLoadMatrixf, glMultMatrixf,  glTranslatef,   glRotatef,
        glScalef,     glGetFloatv,    glLightfv,     glMaterialfv,   glBegin,        glEnd,
        glVertex3f,   glNormal3f,     glColor4f,     gluPerspective, ReadLayerPixels};
    return api;
}
