// The layer's contexts: making one needs an ES context and leaves nothing behind when it
// cannot; without a current context every call is harmless and draws nothing; a destroyed
// current context stops being current; two contexts keep their own state.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gl11/gl11_context.h"
#include "tests/gl11/gl_api.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/egl_test_surface.h"

namespace {

const int SIZE = 16;

void ClearTo(const GlApi& gl, float red, float green, float blue) {
    gl.ClearColor(red, green, blue, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

// Every call of the subset once, ending in a white square over the whole surface.
void EveryCall(const GlApi& gl) {
    const float values[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    float matrix[16] = {};
    gl.Viewport(0, 0, SIZE, SIZE);
    gl.Enable(GL_DEPTH_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.ClearDepth(1.0);
    ClearTo(gl, 1.0f, 0.0f, 0.0f);
    gl.Hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    gl.ShadeModel(GL_FLAT);
    gl.LineWidth(1.0f);
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Perspective(45.0, 1.0, 0.1, 10.0);
    gl.LoadMatrixf(matrix);
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.MultMatrixf(matrix);
    gl.LoadIdentity();
    gl.Translatef(0.0f, 0.0f, 0.0f);
    gl.Rotatef(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Scalef(1.0f, 1.0f, 1.0f);
    gl.GetFloatv(GL_MODELVIEW_MATRIX, matrix);
    gl.Lightfv(GL_LIGHT0, GL_POSITION, values);
    gl.Lightfv(GL_LIGHT0, GL_SPOT_DIRECTION, values);
    gl.Materialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, values);
    gl.Normal3f(0.0f, 0.0f, 1.0f);
    gl.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(-1.0f, -1.0f, 0.0f);
    gl.Vertex3f(1.0f, -1.0f, 0.0f);
    gl.Vertex3f(1.0f, 1.0f, 0.0f);
    gl.Vertex3f(1.0f, 1.0f, 0.0f);
    gl.Vertex3f(-1.0f, 1.0f, 0.0f);
    gl.Vertex3f(-1.0f, -1.0f, 0.0f);
    gl.End();
    gl.Flush();
}

// The colour of the surface's centre through ES.
std::vector<int> Centre(const GlApi& gl) {
    const RgbaImage image = ReadImage(gl, SIZE, SIZE);
    const unsigned char* p = image.At(SIZE / 2, SIZE / 2);
    return {p[0], p[1], p[2]};
}

TEST(Gl11ContextTest, CreationWithoutAnEsContextFails) {
    ReleaseEglContexts();
    EXPECT_EQ(Gl11CreateContext(), nullptr);
}

TEST(Gl11ContextTest, CallsWithoutACurrentContextDoNothing) {
    EglTestSurface surface(GlFlavour::ES3, SIZE, SIZE);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    ClearTo(LayerGlApi(), 0.0f, 1.0f, 0.0f);

    Gl11MakeCurrent(nullptr);
    EveryCall(LayerGlApi());
    float matrix[16] = {7.0f};
    LayerGlApi().GetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[0], 7.0f);
    EXPECT_EQ(Centre(LayerGlApi()), (std::vector<int>{0, 255, 0}));

    // The same calls with the context current do draw.
    Gl11MakeCurrent(context);
    EveryCall(LayerGlApi());
    EXPECT_EQ(Centre(LayerGlApi()), (std::vector<int>{255, 255, 255}));
    Gl11DestroyContext(context);
}

TEST(Gl11ContextTest, DestroyingTheCurrentContextLeavesNoneCurrent) {
    EglTestSurface surface(GlFlavour::ES3, SIZE, SIZE);
    Gl11Context* context = Gl11CreateContext();
    ASSERT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    ClearTo(LayerGlApi(), 0.0f, 0.0f, 1.0f);
    Gl11DestroyContext(context);
    Gl11DestroyContext(nullptr);

    EveryCall(LayerGlApi());
    EXPECT_EQ(Centre(LayerGlApi()), (std::vector<int>{0, 0, 255}));
}

// Matrices, current colour and shading belong to the context, not to the program.
TEST(Gl11ContextTest, TwoContextsKeepTheirOwnState) {
    EglTestSurface surface(GlFlavour::ES3, SIZE, SIZE);
    Gl11Context* first = Gl11CreateContext();
    Gl11Context* second = Gl11CreateContext();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const GlApi& gl = LayerGlApi();

    Gl11MakeCurrent(first);
    gl.Translatef(1.0f, 2.0f, 3.0f);
    gl.Color4f(1.0f, 0.0f, 0.0f, 1.0f);
    Gl11MakeCurrent(second);
    float matrix[16] = {};
    gl.GetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[12], 0.0f);
    ClearTo(gl, 0.0f, 0.0f, 0.0f);
    gl.Begin(GL_TRIANGLES);
    gl.Vertex3f(-1.0f, -1.0f, 0.0f);
    gl.Vertex3f(3.0f, -1.0f, 0.0f);
    gl.Vertex3f(-1.0f, 3.0f, 0.0f);
    gl.End();
    EXPECT_EQ(Centre(gl), (std::vector<int>{255, 255, 255}));

    Gl11MakeCurrent(first);
    gl.GetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_EQ(matrix[12], 1.0f);
    Gl11DestroyContext(first);
    Gl11DestroyContext(second);
}

}  // namespace
