// The function table of the desktop OpenGL 1.1 and GLU libraries (Mesa's through glvnd). Built
// in a library of its own, so that <GL/gl.h> here is the system's and not the layer's.
#include <GL/gl.h>
#include <GL/glu.h>

#include "tests/gl11/gl_api.h"

namespace {

void ReadDesktopPixels(int width, int height, unsigned char* rgba) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace

const GlApi& DesktopGlApi() {
    static const GlApi api = {
        glEnable,     glDisable,      glDepthFunc,   glClearDepth,   glClearColor,     glHint,
        glShadeModel, glLineWidth,    glPolygonMode, glClear,        glFlush,          glViewport,
        glMatrixMode, glLoadIdentity, glLoadMatrixf, glMultMatrixf,  glTranslatef,     glRotatef,
        glScalef,     glGetFloatv,    glLightfv,     glMaterialfv,   glBegin,          glEnd,
        glVertex3f,   glNormal3f,     glColor4f,     gluPerspective, ReadDesktopPixels};
    return api;
}
