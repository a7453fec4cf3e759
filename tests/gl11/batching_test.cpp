// The layer draws consecutive primitives of the same ES state in one ES draw, whatever the
// program changes between them that the vertices already carry (matrices, colour, lighting),
// and starts a new draw only where the state ES draws with changes, or where the primitives
// must be drawn (clear, flush, finish). What they draw is held to desktop OpenGL by the
// targeted cases; here the number of draws is counted.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gl11/context.h"
#include "gl11/gl11_context.h"
#include "tests/gl11/gl_api.h"
#include "tests/support/demo_scene_frame.h"
#include "tests/support/egl_test_surface.h"

namespace {

const int SIZE = 32;

void Triangle(const GlApi& gl, unsigned int mode = GL_TRIANGLES) {
    gl.Begin(mode);
    gl.Vertex3f(-0.5f, -0.5f, 0.0f);
    gl.Vertex3f(0.5f, -0.5f, 0.0f);
    gl.Vertex3f(0.0f, 0.5f, 0.0f);
    gl.End();
}

struct BatchCase {
    const char* name;
    void (*draw)(const GlApi& gl);
    unsigned long draws;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

const BatchCase BATCH_CASES[] = {
    {"MatrixColourAndLightChangesShareOneDraw",
     [](const GlApi& gl) {
         const float diffuse[4] = {0.3f, 0.6f, 0.9f, 1.0f};
         for (int i = 0; i < 20; ++i) {
             gl.MatrixMode(i % 2 == 0 ? GL_MODELVIEW : GL_PROJECTION);
             gl.Translatef(0.01f, 0.0f, 0.0f);
             gl.Color4f(0.05f * static_cast<float>(i), 0.0f, 1.0f, 1.0f);
             gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
             gl.ShadeModel(i % 3 == 0 ? GL_FLAT : GL_SMOOTH);
             if (i % 4 == 0) {
                 gl.Enable(GL_LIGHTING);
             } else {
                 gl.Disable(GL_LIGHTING);
             }
             Triangle(gl);
         }
     },
     1},
    {"StateSetAgainUnchangedSharesOneDraw",
     [](const GlApi& gl) {
         for (int i = 0; i < 10; ++i) {
             gl.Enable(GL_DEPTH_TEST);
             gl.DepthFunc(GL_LEQUAL);
             gl.Disable(GL_CULL_FACE);
             gl.LineWidth(1.0f);
             gl.Viewport(0, 0, SIZE, SIZE);
             gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
             Triangle(gl);
         }
     },
     1},
    {"EachChangeOfDrawStateStartsADraw",
     [](const GlApi& gl) {
         Triangle(gl);
         gl.Enable(GL_DEPTH_TEST);
         Triangle(gl);
         gl.DepthFunc(GL_LEQUAL);
         Triangle(gl);
         gl.Enable(GL_CULL_FACE);
         Triangle(gl);
         gl.Viewport(0, 0, SIZE / 2, SIZE);
         Triangle(gl);
         Triangle(gl, GL_LINES);
         gl.LineWidth(2.0f);
         Triangle(gl, GL_LINES);
         gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
         Triangle(gl);
         gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
         Triangle(gl);
     },
     8},
    {"ClearFlushAndFinishDrawWhatCameBefore",
     [](const GlApi& gl) {
         Triangle(gl);
         gl.Clear(GL_COLOR_BUFFER_BIT);
         Triangle(gl);
         gl.Flush();
         Triangle(gl);
         gl.Clear(GL_DEPTH_BUFFER_BIT);
         gl.Flush();
         gl.Flush();
     },
     3},
};

class BatchingTest : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchingTest, DrawsAsFewTimesAsTheStateAllows) {
    const BatchCase& c = GetParam();
    EglTestSurface surface(GlFlavour::ES3, SIZE, SIZE);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    c.draw(LayerGlApi());
    glFinish();
    EXPECT_EQ(context->renderer.draws, c.draws);
    Gl11DestroyContext(context);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchingTest, testing::ValuesIn(BATCH_CASES),
                         [](const testing::TestParamInfo<BatchCase>& info) {
                             return std::string(info.param.name);
                         });

// The demonstration's frame, one glBegin/glEnd per triangle and per axis line, is two draws:
// the axis lines, then the cube (DrawDemoSceneFrame draws two frames); a swap with nothing
// collected draws nothing.
TEST(EngineFrameBatching, DemonstrationFrameIsTwoDraws) {
    EglTestSurface surface(GlFlavour::ES3, 400, 300);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    DrawDemoSceneFrame(400, 300, DEMO_FRAME_ANGLE);
    Gl11Flush(context);
    EXPECT_EQ(context->renderer.draws, 4u);
    Gl11Flush(context);
    EXPECT_EQ(context->renderer.draws, 4u);
    Gl11DestroyContext(context);
}

}  // namespace
