// A real OpenGL compatibility context for tests that need one but no window: EGL on Mesa's
// surfaceless platform with a small pbuffer, made current on the calling thread.
#pragma once

#include <EGL/egl.h>

class GlTestContext {
public:
    // Creates the context and makes it current; aborts the test program if it cannot.
    explicit GlTestContext(int width = 64, int height = 64);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    int width_;
    int height_;
};

// One context for the whole test program, made current on first use and never ended, its
// driver kept loaded: tearing Mesa down at exit, after drawing, races its own exit handlers.
void UseSharedGlTestContext();
