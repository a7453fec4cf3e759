// EGL set-up of the tests: one surfaceless display for the whole program, a pbuffer and a
// context per surface, ES 3.0, desktop OpenGL or a 3.3 core profile.
#include "tests/support/egl_test_surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "tests/support/gl_driver.h"

namespace {

// Makes off-screen OpenGL contexts in three flavours on one shared display; a set-up step that
// fails ends the program here, with the step's name and the EGL error. The constructor chooses a
// configuration, creates the pbuffer, binds the API and creates the context, then leaves that
// context current. EGL keeps a bound API and a current context per thread, so MakeCurrent clears
// both APIs before it binds its own.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "EglTestSurface: %s failed (EGL error 0x%04X)\n", what, eglGetError());
    std::abort();
}

EGLDisplay Display() {
    // The static local runs its initialiser once, on first use, and every later call returns the
    // same display. The entry point belongs to an extension, so it is looked up at run time.
    static const EGLDisplay display = [] {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            Fail("eglGetProcAddress(eglGetPlatformDisplayEXT)");
        }
        EGLDisplay made =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr)) {
            Fail("eglInitialize");
        }
        return made;
    }();
    return display;
}

EGLenum Api(GlFlavour flavour) {
    // DESKTOP and CORE share one API; only the context attributes tell them apart.
    return flavour == GlFlavour::ES3 ? EGL_OPENGL_ES_API : EGL_OPENGL_API;
}

}  // namespace

EglTestSurface::EglTestSurface(GlFlavour flavour, int width, int height)
    : flavour_(flavour), width_(width), height_(height) {
    EGLDisplay display = Display();
    const EGLint renderable = flavour == GlFlavour::ES3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT;
    // The sizes are minimums, so EGL may choose a configuration with more, such as 24 depth bits
    // where 16 are asked for.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    renderable,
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
    // eglChooseConfig also succeeds when nothing matches, leaving config unset, so the count is
    // checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        Fail("eglChooseConfig");
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display, config, surfaceAttribs);
    if (surface_ == EGL_NO_SURFACE) {
        Fail("eglCreatePbufferSurface");
    }
    // eglCreateContext makes a context for the API bound at that moment, so this must come first.
    if (!eglBindAPI(Api(flavour))) {
        Fail("eglBindAPI");
    }
    const EGLint es3Attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                 EGL_NONE};
    const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
    // DESKTOP passes no attributes and leaves the version to EGL's defaults.
    const EGLint* contextAttribs = flavour == GlFlavour::ES3    ? es3Attribs
                                   : flavour == GlFlavour::CORE ? coreAttribs
                                                                : nullptr;
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context_ == EGL_NO_CONTEXT) {
        Fail("eglCreateContext");
    }
    // A new surface takes over the thread, so an earlier one needs its own MakeCurrent before it
    // draws again.
    MakeCurrent();
    // Every test context keeps the driver loaded until the process ends. Ending the display
    // would otherwise unload it while it still holds allocations of its own (one-time set-up
    // kept in its globals); LeakSanitizer, which runs at exit, would then find them
    // unreachable and report them as leaks of ours, with no stack it can name.
    KeepGlDriverLoaded();
}

EglTestSurface::~EglTestSurface() {
    // EGL puts off destroying a context that is still current, so it is released first. This
    // releases another surface's context too: afterwards the thread has none, and a surviving
    // surface must call MakeCurrent.
    ReleaseEglContexts();
    eglDestroyContext(Display(), context_);
    eglDestroySurface(Display(), surface_);
}

void EglTestSurface::MakeCurrent() {
    ReleaseEglContexts();
    // ReleaseEglContexts leaves the desktop API bound, so an ES3 surface has to bind its own
    // again.
    if (!eglBindAPI(Api(flavour_)) || !eglMakeCurrent(Display(), surface_, surface_, context_)) {
        Fail("eglMakeCurrent");
    }
}

void ReleaseEglContexts() {
    // Releasing with EGL_NO_CONTEXT affects only the currently bound API, so each one is bound in
    // turn.
    for (EGLenum api : {EGL_OPENGL_ES_API, EGL_OPENGL_API}) {
        eglBindAPI(api);
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}
