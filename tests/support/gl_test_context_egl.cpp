// The tests' OpenGL context on Linux: desktop OpenGL (compatibility profile) on llvmpipe, an
// EGL pbuffer surface on Mesa's surfaceless platform.
#include "tests/support/gl_test_context.h"

#include "tests/support/egl_test_surface.h"

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height) {
    surface_ = new EglTestSurface(GlFlavour::DESKTOP, width, height);
}

GlTestContext::~GlTestContext() {
    delete static_cast<EglTestSurface*>(surface_);
}

void UseSharedGlTestContext() {
    static GlTestContext* const context = new GlTestContext;
    (void)context;
}
