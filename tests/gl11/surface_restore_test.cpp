// The layer's surface: a drawing buffer with more pixels than the window the program sizes its
// viewport by shows the frame that the program would draw at the buffer's size, and a context
// whose ES context was lost draws nothing meanwhile and, once given an empty ES context, draws
// the frames it drew before, with the state the program set before and during the loss.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "app/demo_scene.h"
#include "engine/render_engine.h"
#include "gl11/gl11_context.h"
#include "tests/gl11/es_pixels.h"
#include "tests/gl11/gl_api.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/demo_scene_frame.h"
#include "tests/support/egl_test_surface.h"

namespace {

// The demonstration's frame drawn through a new layer context on a new surface of the size.
RgbaImage DemoFrameAt(int width, int height) {
    EglTestSurface surface(GlFlavour::ES3, width, height);
    Gl11Context* context = Gl11CreateContext();
    EXPECT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    DrawDemoSceneFrame(width, height, DEMO_FRAME_ANGLE);
    RgbaImage image = ReadImage(LayerGlApi(), width, height);
    Gl11DestroyContext(context);
    return image;
}

// One frame as the dialog draws it, less the swap.
void DialogFrame() {
    g_engine.Clear();
    DemoFrame();
    glFlush();
}

struct ScaleCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    int bufferWidth;
    int bufferHeight;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

const ScaleCase SCALE_CASES[] = {
    {"Ratio2", 200, 150, 400, 300},
    {"Ratio1_5", 200, 150, 300, 225},
    // 149 window pixels at 1.5 are 223.5 device pixels, rounded to 224.
    {"Ratio1_5Rounded", 200, 149, 300, 224},
};

class SurfaceScaleTest : public testing::TestWithParam<ScaleCase> {};

// The program sizes everything by the window; the buffer shows what the program draws when
// its window has the buffer's size.
TEST_P(SurfaceScaleTest, FrameEqualsTheFrameDrawnAtTheBufferSize) {
    const ScaleCase& c = GetParam();
    const RgbaImage expected = DemoFrameAt(c.bufferWidth, c.bufferHeight);

    EglTestSurface surface(GlFlavour::ES3, c.bufferWidth, c.bufferHeight);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    Gl11SetSurfaceSize(context, c.windowWidth, c.windowHeight, c.bufferWidth, c.bufferHeight);
    DrawDemoSceneFrame(c.windowWidth, c.windowHeight, DEMO_FRAME_ANGLE);
    const RgbaImage scaled = ReadImage(LayerGlApi(), c.bufferWidth, c.bufferHeight);
    Gl11DestroyContext(context);

    const Agreement agreement = Compare(scaled, expected, 2);
    EXPECT_GE(agreement.within, 0.995) << agreement;
}

INSTANTIATE_TEST_SUITE_P(Ratios, SurfaceScaleTest, testing::ValuesIn(SCALE_CASES),
                         [](const testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.name);
                         });

// A change of the buffer's size takes the viewport set before it along.
TEST(SurfaceScale, ViewportSetBeforeTheChangeFollowsIt) {
    const int window = 8;
    EglTestSurface surface(GlFlavour::ES3, 2 * window, 2 * window);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    const GlApi& gl = LayerGlApi();
    gl.Viewport(0, 0, window / 2, window / 2);
    Gl11SetSurfaceSize(context, window, window, 2 * window, 2 * window);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(-1.0f, -1.0f, 0.0f);
    gl.Vertex3f(3.0f, -1.0f, 0.0f);
    gl.Vertex3f(-1.0f, 3.0f, 0.0f);
    gl.End();
    const RgbaImage image = ReadImage(gl, 2 * window, 2 * window);
    // The lower left quarter of the window is the lower left window x window of the buffer.
    EXPECT_EQ(image.At(window - 1, window - 1)[0], 255);
    EXPECT_EQ(image.At(window, window - 1)[0], 0);
    EXPECT_EQ(image.At(window - 1, window)[0], 0);
    Gl11DestroyContext(context);
}

// Set-up before the loss, the scene made and a frame drawn during it, frames after it.
TEST(LostContext, NothingReachesEsMeanwhileAndTheFramesComeBackAsBefore) {
    const int width = 160;
    const int height = 120;
    const RgbaImage expected = DemoFrameAt(width, height);

    EglTestSurface lostSurface(GlFlavour::ES3, width, height);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    g_engine.InitState();
    g_engine.Resize(width, height);
    const GlApi& gl = LayerGlApi();
    gl.ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    const RgbaImage beforeLoss = ReadImage(gl, width, height);

    Gl11LoseContext(context);
    DemoSetUp();
    g_angle = DEMO_FRAME_ANGLE;
    DialogFrame();
    DialogFrame();
    EXPECT_EQ(TakeEsError(), 0u);
    const Agreement untouched = Compare(ReadImage(gl, width, height), beforeLoss, 0);
    EXPECT_EQ(untouched.within, 1.0) << "ES drew while lost: " << untouched;

    // The restored context is a new, empty one.
    EglTestSurface restoredSurface(GlFlavour::ES3, width, height);
    restoredSurface.MakeCurrent();
    ASSERT_TRUE(Gl11RestoreContext(context));
    DialogFrame();
    EXPECT_EQ(TakeEsError(), 0u);
    const RgbaImage restored = ReadImage(gl, width, height);
    g_engine.Release();
    Gl11DestroyContext(context);

    const Agreement agreement = Compare(restored, expected, 0);
    EXPECT_EQ(agreement.within, 1.0) << agreement;
}

}  // namespace
