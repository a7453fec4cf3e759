// The subset's matrix calls on the layer's two matrices, model-view and projection, kept on
// the CPU. Each multiplies the selected matrix from the right, as OpenGL defines; the
// model-view matrix reads back exactly as it was built.
#include <GL/gl.h>

#include <cstring>

#include "gl11/context.h"

using gl11::CurrentMatrix;
using gl11::Gl11ContextOutsideBegin;
using gl11::IdentityMatrix;
using gl11::Mat4;
using gl11::Multiply;
using gl11::Rotate;
using gl11::Scale;
using gl11::Translate;

void glMatrixMode(GLenum mode) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && (mode == GL_MODELVIEW || mode == GL_PROJECTION)) {
        context->projectionMode = mode == GL_PROJECTION;
    }
}

void glLoadIdentity() {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        CurrentMatrix(context) = IdentityMatrix();
    }
}

void glLoadMatrixf(const GLfloat* m) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && m != nullptr) {
        std::memcpy(CurrentMatrix(context).m, m, sizeof(Mat4::m));
    }
}

void glMultMatrixf(const GLfloat* m) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && m != nullptr) {
        Mat4 factor;
        std::memcpy(factor.m, m, sizeof(Mat4::m));
        Mat4& current = CurrentMatrix(context);
        current = Multiply(current, factor);
    }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        Translate(&CurrentMatrix(context), x, y, z);
    }
}

void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        Rotate(&CurrentMatrix(context), angle, x, y, z);
    }
}

void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    if (Gl11Context* context = Gl11ContextOutsideBegin()) {
        Scale(&CurrentMatrix(context), x, y, z);
    }
}

// Only the model-view matrix can be read: the one query the subset has.
void glGetFloatv(GLenum pname, GLfloat* params) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    if (context != nullptr && params != nullptr && pname == GL_MODELVIEW_MATRIX) {
        std::memcpy(params, context->modelView.m, sizeof(Mat4::m));
    }
}
