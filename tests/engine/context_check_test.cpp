// RenderEngine::CheckContext in real contexts on Mesa (EGL, surfaceless): the compatibility
// context it can draw in, and each kind of context it cannot, with the sentence it gives.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render_engine.h"

namespace {

struct ContextCase {
    const char* name;
    EGLenum api;
    EGLint renderable;
    EGLint depthBits;
    EGLint contextAttribs[7];
    // The start of what CheckContext says; null for a context it can draw in.
    const char* expected;
};

const ContextCase CASES[] = {
    {"compatibility", EGL_OPENGL_API, EGL_OPENGL_BIT, 16, {EGL_NONE}, nullptr},
    {"no_depth_buffer",
     EGL_OPENGL_API,
     EGL_OPENGL_BIT,
     0,
     {EGL_NONE},
     "The current context's framebuffer has no depth buffer"},
    {"core_profile",
     EGL_OPENGL_API,
     EGL_OPENGL_BIT,
     16,
     {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE},
     "The current context is a core profile"},
    {"opengl_es",
     EGL_OPENGL_ES_API,
     EGL_OPENGL_ES2_BIT,
     16,
     {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_NONE},
     "The current context is OpenGL ES"},
};

class ContextCheckTest : public ::testing::TestWithParam<ContextCase> {
protected:
    void SetUp() override {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        ASSERT_NE(getPlatformDisplay, nullptr);
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        ASSERT_NE(display, EGL_NO_DISPLAY);
        ASSERT_TRUE(eglInitialize(display, nullptr, nullptr));
    }
    void TearDown() override {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
        }
    }

    // Makes the case's context current on a small pbuffer.
    void MakeCurrent(const ContextCase& c) {
        ASSERT_TRUE(eglBindAPI(c.api));
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                        c.renderable,     EGL_RED_SIZE,    8,
                                        EGL_DEPTH_SIZE,   c.depthBits,     EGL_NONE};
        EGLConfig configs[64];
        EGLint count = 0;
        ASSERT_TRUE(eglChooseConfig(display, configAttribs, configs, 64, &count));
        // EGL sorts configs with fewer depth bits first: take one with exactly those asked.
        EGLConfig config = nullptr;
        for (EGLint i = 0; i < count && config == nullptr; ++i) {
            EGLint depth = -1;
            eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &depth);
            if ((depth == 0) == (c.depthBits == 0)) {
                config = configs[i];
            }
        }
        ASSERT_NE(config, nullptr) << "no config with " << c.depthBits << " depth bits";
        const EGLint surfaceAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
        ASSERT_NE(surface, EGL_NO_SURFACE);
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, c.contextAttribs);
        ASSERT_NE(context, EGL_NO_CONTEXT) << "EGL error " << eglGetError();
        ASSERT_TRUE(eglMakeCurrent(display, surface, surface, context));
    }

    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

TEST_P(ContextCheckTest, SaysWhyItCannotDrawOrNothing) {
    const ContextCase& c = GetParam();
    MakeCurrent(c);
    const RenderEngine engine;
    const char* said = engine.CheckContext();
    // What it says goes to the test's output, so that a run shows each context's sentence.
    std::printf("%s: %s\n", c.name, said != nullptr ? said : "(nothing)");
    if (c.expected == nullptr) {
        EXPECT_EQ(said, nullptr);
    } else {
        ASSERT_NE(said, nullptr);
        EXPECT_EQ(std::string(said).rfind(c.expected, 0), 0u) << said;
        // Where the other build draws, the sentence names it.
        const bool otherBuildFits = c.contextAttribs[0] != EGL_NONE;
        EXPECT_EQ(std::string(said).find("Vestrimo::engine_gl3") != std::string::npos,
                  otherBuildFits)
            << said;
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, ContextCheckTest, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContextCheckNoContextTest, SaysThereIsNone) {
    const RenderEngine engine;
    const char* said = engine.CheckContext();
    std::printf("no context: %s\n", said != nullptr ? said : "(nothing)");
    ASSERT_NE(said, nullptr);
    EXPECT_STREQ(said, "No OpenGL context is current in this thread.");
}

}  // namespace
