// Forwards state, clears and the viewport to ES. The enumerant values of these calls are the
// same in OpenGL 1.1 and ES 3.0, so they pass unchanged.
#include "gl11/es_state.h"

#include <GLES3/gl3.h>

namespace gl11 {

void EsSetCapability(unsigned int cap, bool enabled) {
    if (enabled) {
        glEnable(cap);
    } else {
        glDisable(cap);
    }
}

void EsDepthFunc(unsigned int func) {
    glDepthFunc(func);
}

void EsClearDepth(float depth) {
    glClearDepthf(depth);
}

void EsClearColor(float red, float green, float blue, float alpha) {
    glClearColor(red, green, blue, alpha);
}

void EsClearStencil(int s) {
    glClearStencil(s);
}

void EsLineWidth(float width) {
    glLineWidth(width);
}

void EsClear(unsigned int mask) {
    glClear(mask);
}

void EsFlush() {
    glFlush();
}

void EsFinish() {
    glFinish();
}

void EsViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

}  // namespace gl11
