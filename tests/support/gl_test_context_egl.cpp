// EGL surfaceless set-up for tests: desktop OpenGL (compatibility profile) on llvmpipe.
#include "tests/support/gl_test_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/gl_driver.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "GlTestContext: %s failed (EGL error 0x%04X)\n", what, eglGetError());
    std::abort();
}

}  // namespace

GlTestContext::GlTestContext(int width, int height) : width_(width), height_(height) {
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        Fail("eglGetProcAddress(eglGetPlatformDisplayEXT)");
    }
    display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        Fail("eglInitialize");
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
        Fail("eglBindAPI");
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    16,
                                    EGL_STENCIL_SIZE,
                                    1,
                                    EGL_NONE};
    EGLConfig config;
    EGLint count = 0;
    if (!eglChooseConfig(display_, configAttribs, &config, 1, &count) || count == 0) {
        Fail("eglChooseConfig");
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, surfaceAttribs);
    if (surface_ == EGL_NO_SURFACE) {
        Fail("eglCreatePbufferSurface");
    }
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT) {
        Fail("eglCreateContext");
    }
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        Fail("eglMakeCurrent");
    }
    // Every test context keeps the driver loaded until the process ends. eglTerminate would
    // otherwise unload it while it still holds allocations of its own (one-time set-up kept
    // in its globals); LeakSanitizer, which runs at exit, would then find them unreachable
    // and report them as leaks of ours, with no stack it can name.
    KeepGlDriverLoaded();
}

GlTestContext::~GlTestContext() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    eglDestroySurface(display_, surface_);
    eglTerminate(display_);
}

void UseSharedGlTestContext() {
    static GlTestContext* const context = new GlTestContext;
    (void)context;
}
