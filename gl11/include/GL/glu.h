/* The one GLU function the engine uses, gluPerspective, over the layer's matrices. Like the
   OpenGL names of GL/gl.h it maps to the layer's own function. */
#ifndef VESTRIMO_GL11_GLU_H
#define VESTRIMO_GL11_GLU_H

#include <GL/gl.h>

#define gluPerspective vestrimoGluPerspective

#ifdef __cplusplus
extern "C" {
#endif

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);

#ifdef __cplusplus
}
#endif

#endif
