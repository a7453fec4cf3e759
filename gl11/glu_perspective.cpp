// gluPerspective: multiplies the selected matrix by the perspective projection that GLU
// defines, rather than replacing it, and leaves it alone where GLU does (aspect 0, equal near
// and far planes, a field of view whose sine is 0).
#include <GL/gl.h>
#include <GL/glu.h>

#include "gl11/context.h"

using gl11::CurrentMatrix;
using gl11::Gl11ContextOutsideBegin;
using gl11::Mat4;
using gl11::Multiply;
using gl11::PerspectiveMatrix;

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    Gl11Context* context = Gl11ContextOutsideBegin();
    Mat4 perspective;
    if (context != nullptr && PerspectiveMatrix(fovy, aspect, zNear, zFar, &perspective)) {
        Mat4& current = CurrentMatrix(context);
        current = Multiply(current, perspective);
    }
}
