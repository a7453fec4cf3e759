// The rendering context on the headless backend: the calls RenderEngine makes, its failure
// paths, the descriptor it asks for and the state a successful Create leaves.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render_engine.h"
#include "platform/headless/headless_control.h"
#include "tests/support/gl_recorder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Each test starts from a reset headless backend and one 640 by 480 window. The engine has no
// context yet, so a test that draws or records GL calls runs Create first. The engine is a member,
// so it is destroyed only after TearDown has reset the backend.
class RenderContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        window = headless::CreateSurfaceWindow(640, 480);
    }
    void TearDown() override { headless::Reset(); }

    RenderEngine engine;
    HWND window = nullptr;
};

TEST_F(RenderContextTest, NewEngineIsEmpty) {
    EXPECT_EQ(engine.scenes, nullptr);
    EXPECT_EQ(engine.sceneCount, 0u);
    // The largest unsigned value stands for "no scene", because 0 is the index of a real one.
    EXPECT_EQ(engine.currentScene, 0xFFFFFFFFu);
    EXPECT_EQ(engine.deviceContext, nullptr);
    EXPECT_EQ(engine.glContext, nullptr);
}

TEST_F(RenderContextTest, InitStateSetsTheDefaultStateInOrder) {
    // Create runs before the recording starts, so its own viewport and projection calls do not
    // appear in the list below.
    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    glrec::Start();
    engine.InitState();
    // ElementsAre matches the whole list in order: an extra, missing or swapped call fails the
    // test.
    EXPECT_THAT(
        glrec::Stop(),
        ElementsAre("glClearDepth(1)", "glEnable(GL_DEPTH_TEST)", "glDepthFunc(GL_LEQUAL)",
                    "glClearColor(0, 0, 0, 1)", "glClearStencil(0)",
                    "glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST)", "glDisable(GL_CULL_FACE)",
                    "glShadeModel(GL_FLAT)", "glDisable(GL_LIGHTING)", "glEnable(GL_NORMALIZE)",
                    "glLineWidth(1)", "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)"));
}

TEST_F(RenderContextTest, ResizeSetsViewportAndProjection) {
    struct Case {
        const char* name;
        unsigned width, height;
        const char* viewport;
        const char* perspective;
    };
    // Height 0 is raised to 1, so the aspect is 640 / 1 = 640 and not a division by zero. Width
    // needs no such care: 0 / 480 is 0. 3000000000 does not fit a signed int, so the viewport
    // shows 3000000000 - 4294967296 = -1294967296, while the aspect is still 3e+09 because it is
    // worked out from the unsigned value. The long near and far numbers are the floats 0.1 and
    // 100.1 widened to double.
    const Case cases[] = {
        {"4:3", 640, 480, "glViewport(0, 0, 640, 480)",
         "gluPerspective(45, 1.3333333333333333, 0.10000000149011612, 100.0999984741211)"},
        {"height 0 counts as 1", 640, 0, "glViewport(0, 0, 640, 1)",
         "gluPerspective(45, 640, 0.10000000149011612, 100.0999984741211)"},
        {"width 0 passes aspect 0", 0, 480, "glViewport(0, 0, 0, 480)",
         "gluPerspective(45, 0, 0.10000000149011612, 100.0999984741211)"},
        {"sizes taken unsigned", 3000000000u, 1, "glViewport(0, 0, -1294967296, 1)",
         "gluPerspective(45, 3e+09, 0.10000000149011612, 100.0999984741211)"},
    };
    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glrec::Start();
        engine.Resize(c.width, c.height);
        // The sequence ends in GL_MODELVIEW, so matrix calls made after a resize do not alter the
        // projection.
        EXPECT_THAT(glrec::Stop(),
                    ElementsAre(c.viewport, "glMatrixMode(GL_PROJECTION)", "glLoadIdentity()",
                                c.perspective, "glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()"));
    }
}

TEST_F(RenderContextTest, ClearBuildsTheMaskFromItsFlags) {
    struct Case {
        int color, depth;
        const char* call;
    };
    // A flag counts as set when it is not zero, whatever its sign or size: -7 and 2 give the same
    // mask as 1 and 1. With both flags 0 the call is still made, with an empty mask.
    const Case cases[] = {
        {0, 0, "glClear(0)"},
        {1, 0, "glClear(GL_COLOR_BUFFER_BIT)"},
        {0, 1, "glClear(GL_DEPTH_BUFFER_BIT)"},
        {1, 1, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
        {-7, 2, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"},
    };
    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.color) + ", " + std::to_string(c.depth));
        glrec::Start();
        engine.Clear(c.color, c.depth);
        EXPECT_THAT(glrec::Stop(), ElementsAre(c.call));
    }
    glrec::Start();
    // Without arguments both buffers are cleared.
    engine.Clear();
    EXPECT_THAT(glrec::Stop(), ElementsAre("glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)"));
}

TEST_F(RenderContextTest, PresentFlushesThenSwaps) {
    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    std::vector<std::string> beforeSwap;
    // The observer cuts the GL recording in two at the swap: what was recorded so far goes to
    // beforeSwap, and a new recording starts for what follows.
    headless::SetCallObserver([&](const std::string& call) {
        if (call == "SwapBuffers") {
            beforeSwap = glrec::Stop();
            glrec::Start();
        }
    });
    headless::StartCallLog();
    glrec::Start();
    engine.Present();
    // Ends the recording that the observer started. Had no swap happened, glFlush would turn up
    // here and beforeSwap would be empty, so both checks below would fail.
    std::vector<std::string> afterSwap = glrec::Stop();
    EXPECT_THAT(headless::StopCallLog(), ElementsAre("SwapBuffers"));
    EXPECT_THAT(beforeSwap, ElementsAre("glFlush()"));
    EXPECT_THAT(afterSwap, ElementsAre());
    EXPECT_EQ(headless::PresentCount(window), 1u);
}

TEST_F(RenderContextTest, EachFailedStepKeepsWhatTheEarlierStepsObtained) {
    struct Case {
        headless::Fault fault;
        const char* name;
        bool deviceContext;
        bool glContext;
        std::vector<std::string> calls;
    };
    // Each list of calls ends with the step that fails, which shows that Create goes no further.
    // Handles obtained earlier stay in the engine: after a failed wglMakeCurrent both the device
    // context and the GL context are still set.
    const Case cases[] = {
        {headless::Fault::GetDC, "GetDC", false, false, {"GetDC"}},
        {headless::Fault::SetPixelFormat,
         "SetPixelFormat",
         true,
         false,
         {"GetDC", "ChoosePixelFormat", "SetPixelFormat"}},
        {headless::Fault::wglCreateContext,
         "wglCreateContext",
         true,
         false,
         {"GetDC", "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext"}},
        {headless::Fault::wglMakeCurrent,
         "wglMakeCurrent",
         true,
         true,
         {"GetDC", "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext", "wglMakeCurrent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fault of the previous case; the GetDC case does not switch its own off. The
        // window is then made anew.
        headless::Reset();
        window = headless::CreateSurfaceWindow(640, 480);
        headless::InjectFault(c.fault);
        // A new engine for each case, so a handle that is set can only come from this Create.
        RenderEngine fresh;
        headless::StartCallLog();
        glrec::Start();
        EXPECT_EQ(fresh.Create(window, 640, 480, 16, 32), 0);
        // No viewport or projection after a failure.
        EXPECT_THAT(glrec::Stop(), ElementsAre());
        std::vector<std::string> calls;
        for (const std::string& call : headless::StopCallLog()) {
            // Keeps the bare function name by cutting at the first parenthesis or space. An entry
            // with neither is kept whole, as find_first_of then returns npos.
            calls.push_back(call.substr(0, call.find_first_of("( ")));
        }
        EXPECT_THAT(calls, ElementsAreArray(c.calls));
        EXPECT_EQ(fresh.deviceContext != nullptr, c.deviceContext);
        EXPECT_EQ(fresh.glContext != nullptr, c.glContext);
        if (c.deviceContext) {
            headless::InjectFault(c.fault, false);
            // Asking again for the window's device context must give the handle the engine kept.
            EXPECT_EQ(fresh.deviceContext, GetDC(window));
        }
    }
}

TEST_F(RenderContextTest, EveryCreateAsksForTheFormatOfTheFirst) {
    // memcmp below compares every byte, so the fields not set here must be zero in the engine's
    // descriptor too.
    PIXELFORMATDESCRIPTOR expected = {};
    expected.nSize = 40;
    expected.nVersion = 1;
    expected.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    expected.iPixelType = PFD_TYPE_RGBA;
    expected.cColorBits = 32;
    expected.cDepthBits = 16;
    expected.cStencilBits = 1;
    expected.iLayerType = PFD_MAIN_PLANE;

    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    PIXELFORMATDESCRIPTOR first = headless::LastDescriptor();
    EXPECT_EQ(std::memcmp(&first, &expected, sizeof expected), 0);
    // 0x25 is 0x04 (draw to window) + 0x20 (OpenGL) + 0x01 (double buffer).
    EXPECT_EQ(first.dwFlags, 0x25u);

    RenderEngine second;
    HWND other = headless::CreateSurfaceWindow(320, 200);
    // Asks for 24 and 8 in another engine, yet the descriptor must still say 16 and 32: the format
    // is shared between engines. The other tests here also pass 16 and 32, so the result does not
    // depend on which of them ran first.
    ASSERT_EQ(second.Create(other, 320, 200, 24, 8), 1);
    PIXELFORMATDESCRIPTOR again = headless::LastDescriptor();
    EXPECT_EQ(std::memcmp(&again, &expected, sizeof expected), 0);
}

// The matrix gluPerspective(45, 4/3, near, far) makes, with the float near and far.
std::vector<float> Perspective45(double aspect, double zNear, double zFar) {
    // 45 * pi / 360 is half the 45 degree angle in radians, so f = 1 / tan(22.5 degrees), about
    // 2.4142.
    const double f = 1.0 / std::tan(45.0 * M_PI / 360.0);
    // Column-major, as glGetFloatv returns it. For aspect 4/3, near 0.1 and far 100.1: m[0] is
    // about 1.8107, m[10] = 100.2 / -100 = -1.002 and m[14] = 20.02 / -100 = -0.2002.
    std::vector<float> m(16, 0.0f);
    m[0] = static_cast<float>(f / aspect);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((zFar + zNear) / (zNear - zFar));
    m[11] = -1.0f;
    m[14] = static_cast<float>(2.0 * zFar * zNear / (zNear - zFar));
    return m;
}

TEST_F(RenderContextTest, CreateLeavesViewportProjectionAndModelView) {
    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    EXPECT_NE(engine.deviceContext, nullptr);
    EXPECT_NE(engine.glContext, nullptr);

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_THAT(viewport, ElementsAre(0, 0, 640, 480));

    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    const std::vector<float> expected = Perspective45(640.0 / 480.0, 0.1f, 100.1f);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // The tolerance grows with the expected value and never drops below 1e-6, so entries that
        // should be 0 have some room as well.
        EXPECT_NEAR(projection[i], expected[i], 1e-6f * (1.0f + std::fabs(expected[i])));
    }

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat modelView[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    EXPECT_THAT(modelView, ElementsAre(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

TEST_F(RenderContextTest, FramesBeforeAnySceneAreOpaqueBlack) {
    ASSERT_EQ(engine.Create(window, 640, 480, 16, 32), 1);
    engine.InitState();
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Something left in the back buffer must not survive the clear.
        glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // engine.Clear only calls glClear and sets no colour, so the black clear colour has to be
        // put back here.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        engine.Clear();
        engine.Present();
        headless::Picture picture = headless::PublishedPicture(window);
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 480);
        // Counts the wrong pixels and checks the count once, instead of reporting up to 307200
        // separate failures.
        std::size_t other = 0;
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            other += picture.rgba[i] != 0 || picture.rgba[i + 1] != 0 || picture.rgba[i + 2] != 0 ||
                     picture.rgba[i + 3] != 255;
        }
        EXPECT_EQ(other, 0u) << "pixels not opaque black";
    }
}

}  // namespace
