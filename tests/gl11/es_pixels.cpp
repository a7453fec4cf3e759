// glReadPixels of OpenGL ES, which the layer itself does not offer.
#include "tests/gl11/es_pixels.h"

#include <GLES3/gl3.h>

void ReadEsPixels(int width, int height, unsigned char* rgba) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

unsigned int TakeEsError() {
    return glGetError();
}
