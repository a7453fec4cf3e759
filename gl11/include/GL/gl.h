/* The OpenGL 1.1 subset the engine draws with, for systems that offer only OpenGL ES 3.0 or
   WebGL 2. Every name maps to the layer's own function (vestrimoGl...), so that the ES
   library's functions of the same names stay free for the layer itself to call. */
#ifndef VESTRIMO_GL11_GL_H
#define VESTRIMO_GL11_GL_H

/* Gives callers the usual OpenGL types, constants and prototypes while the preprocessor turns each
   function name into a prefixed one, so calls and definitions compiled with this header meet at
   the same C symbol. State set by the matrix, light, colour and normal calls is held in the
   current layer context and is used when glVertex3f runs between glBegin and glEnd. */
typedef unsigned int GLenum;
typedef unsigned int GLbitfield;
typedef int GLint;
typedef int GLsizei;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;

/* Primitives */
#define GL_LINES 0x0001
/* glBegin ignores modes other than these two, and the vertices up to glEnd are then ignored too. */
#define GL_TRIANGLES 0x0004

/* Capabilities */
#define GL_CULL_FACE 0x0B44
#define GL_LIGHTING 0x0B50
#define GL_DEPTH_TEST 0x0B71
#define GL_NORMALIZE 0x0BA1
/* The light names must stay consecutive: glLightfv subtracts GL_LIGHT0 to index its array, so
   GL_LIGHT3 gives 0x4003 - 0x4000 = 3. */
#define GL_LIGHT0 0x4000
#define GL_LIGHT1 0x4001
#define GL_LIGHT2 0x4002
#define GL_LIGHT3 0x4003
#define GL_LIGHT4 0x4004
#define GL_LIGHT5 0x4005
#define GL_LIGHT6 0x4006
#define GL_LIGHT7 0x4007

/* Depth comparison, hint, shading, polygon mode */
#define GL_LEQUAL 0x0203
#define GL_FRONT_AND_BACK 0x0408
#define GL_PERSPECTIVE_CORRECTION_HINT 0x0C50
#define GL_NICEST 0x1102
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01

/* Clear masks */
#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_COLOR_BUFFER_BIT 0x00004000

/* Matrices */
#define GL_MODELVIEW_MATRIX 0x0BA6
/* Selects a matrix in glMatrixMode; glGetFloatv ignores it and answers to GL_MODELVIEW_MATRIX
   alone. */
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701

/* Lights and materials */
#define GL_AMBIENT 0x1200
#define GL_DIFFUSE 0x1201
#define GL_SPECULAR 0x1202
#define GL_POSITION 0x1203
#define GL_SPOT_DIRECTION 0x1204
#define GL_EMISSION 0x1600
#define GL_SHININESS 0x1601

/* These must precede the prototypes, which are renamed by them as well. An ES header included
   after this one would have its functions of these names renamed too. */
#define glEnable vestrimoGlEnable
#define glDisable vestrimoGlDisable
#define glDepthFunc vestrimoGlDepthFunc
#define glClearDepth vestrimoGlClearDepth
#define glClearColor vestrimoGlClearColor
#define glClearStencil vestrimoGlClearStencil
#define glHint vestrimoGlHint
#define glShadeModel vestrimoGlShadeModel
#define glLineWidth vestrimoGlLineWidth
#define glPolygonMode vestrimoGlPolygonMode
#define glClear vestrimoGlClear
#define glFlush vestrimoGlFlush
#define glFinish vestrimoGlFinish
#define glViewport vestrimoGlViewport
#define glMatrixMode vestrimoGlMatrixMode
#define glLoadIdentity vestrimoGlLoadIdentity
#define glLoadMatrixf vestrimoGlLoadMatrixf
#define glMultMatrixf vestrimoGlMultMatrixf
#define glTranslatef vestrimoGlTranslatef
#define glRotatef vestrimoGlRotatef
#define glScalef vestrimoGlScalef
#define glGetFloatv vestrimoGlGetFloatv
#define glLightfv vestrimoGlLightfv
#define glMaterialfv vestrimoGlMaterialfv
#define glBegin vestrimoGlBegin
#define glEnd vestrimoGlEnd
#define glVertex3f vestrimoGlVertex3f
#define glNormal3f vestrimoGlNormal3f
#define glColor4f vestrimoGlColor4f

#ifdef __cplusplus
extern "C" {
#endif

void glEnable(GLenum cap);
void glDisable(GLenum cap);
void glDepthFunc(GLenum func);
void glClearDepth(GLclampd depth);
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha);
void glClearStencil(GLint s);
void glHint(GLenum target, GLenum mode);
void glShadeModel(GLenum mode);
void glLineWidth(GLfloat width);
void glPolygonMode(GLenum face, GLenum mode);
void glClear(GLbitfield mask);
void glFlush(void);
void glFinish(void);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

void glMatrixMode(GLenum mode);
void glLoadIdentity(void);
void glLoadMatrixf(const GLfloat* m);
void glMultMatrixf(const GLfloat* m);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
/* For a pname other than GL_MODELVIEW_MATRIX, params is left unwritten. */
void glGetFloatv(GLenum pname, GLfloat* params);

/* Reads three floats for GL_SPOT_DIRECTION and four for the other names it accepts. */
void glLightfv(GLenum light, GLenum pname, const GLfloat* params);
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params);

void glBegin(GLenum mode);
/* Incomplete primitives are dropped: seven vertices in GL_TRIANGLES give two triangles. */
void glEnd(void);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glNormal3f(GLfloat nx, GLfloat ny, GLfloat nz);
/* Stored unclamped; glVertex3f clamps it to [0, 1], or with lighting enabled takes the colour from
   the material instead. */
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);

#ifdef __cplusplus
}
#endif

#endif
