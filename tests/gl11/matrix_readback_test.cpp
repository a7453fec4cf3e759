// The model-view matrix read back with glGetFloatv after sequences of the subset's matrix
// calls equals what Mesa's desktop OpenGL 1.1 and GLU return: the engine keeps these matrices
// and hands them back, so a difference would move every camera and model. Bit for bit, the
// sign of zeros included: the layer rounds every product and sum in the order Mesa does.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "tests/gl11/layer_vs_desktop.h"

namespace {

// The test loads an identity model-view matrix and selects GL_MODELVIEW before it calls build, so
// a sequence starts from there. The lambdas capture nothing, which lets them convert to this plain
// function pointer.
struct MatrixCase {
    const char* name;
    void (*build)(const GlApi& gl);
};

// Column by column, as OpenGL stores matrices: the translation 1.5, -2, 7.25 is in elements 12 to
// 14.
const float LOADED[16] = {0.9f, 0.1f,  -0.3f, 0.0f, -0.2f, 1.1f,  0.4f,  0.0f,
                          0.3f, -0.5f, 0.8f,  0.0f, 1.5f,  -2.0f, 7.25f, 1.0f};
// The 0.01 in element 3 makes the bottom row matter: element 0 of LOADED times MULTIPLIED is
// 0.9*1.2 + 0.3*0.3 + 1.5*0.01 = 1.185.
const float MULTIPLIED[16] = {1.2f,  0.0f, 0.3f, 0.01f, 0.0f,  0.7f, -0.6f, 0.0f,
                              -0.1f, 0.2f, 1.3f, 0.0f,  -3.0f, 0.5f, 0.25f, 1.0f};

const MatrixCase MATRIX_CASES[] = {
    {"ModelOfTheEngine",
     [](const GlApi& gl) {
         gl.Translatef(1.0f, 2.0f, 3.0f);
         gl.Rotatef(37.0f, 0.0f, 1.0f, 0.0f);
         gl.Rotatef(-12.5f, 1.0f, 0.0f, 0.0f);
         gl.Rotatef(200.0f, 0.0f, 0.0f, 1.0f);
         gl.Scalef(1.5f, 0.7f, 2.0f);
     }},
    {"CameraOfTheDemonstration",
     [](const GlApi& gl) {
         gl.Rotatef(-180.0f, 0.0f, 1.0f, 0.0f);
         // A negative zero angle can leave negative zeros in the matrix, which the bitwise
         // comparison tells apart from positive ones.
         gl.Rotatef(-0.0f, 1.0f, 0.0f, 0.0f);
         gl.Rotatef(-0.0f, 0.0f, 0.0f, 1.0f);
         gl.Translatef(-1.0f, -1.0f, 8.0f);
     }},
    {"ArbitraryAxes",
     [](const GlApi& gl) {
         // glRotatef normalises its axis; this one has length sqrt(14), so rounding in that step
         // shows in the result.
         gl.Rotatef(33.0f, 1.0f, 2.0f, 3.0f);
         gl.Rotatef(-71.0f, -0.3f, 0.2f, 5.0f);
         gl.Translatef(0.1f, -7.0f, 3.3f);
         gl.Rotatef(12.0f, 1.0f, 1.0f, 0.0f);
     }},
    {"NegativeLongAndTinyAxes",
     [](const GlApi& gl) {
         // More than two full turns about a negative axis of length 2: 725 degrees about -z equals
         // -5 degrees about +z.
         gl.Rotatef(725.0f, 0.0f, 0.0f, -2.0f);
         gl.Rotatef(91.0f, 0.0f, -3.0f, 0.0f);
         gl.Rotatef(0.001f, 4.0f, 0.0f, 0.0f);
         gl.Rotatef(-45.0f, -1.0f, 0.0f, 0.0f);
     }},
    {"ManyTurnsAccumulated",
     [](const GlApi& gl) {
         // Each turn multiplies the previous result, so a rounding difference in an early pass
         // carries through the remaining ones.
         for (int i = 0; i < 50; ++i) {
             gl.Rotatef(7.3f * static_cast<float>(i), 0.0f, 1.0f, 0.0f);
             gl.Rotatef(3.1f, 1.0f, 0.0f, 0.0f);
             gl.Translatef(0.01f, 0.0f, -0.02f);
         }
     }},
    {"PerspectiveMultipliesTheModelView",
     [](const GlApi& gl) {
         gl.Rotatef(20.0f, 0.0f, 1.0f, 0.0f);
         // gluPerspective multiplies whichever matrix is selected, here the model-view one.
         gl.Perspective(45.0, 4.0 / 3.0, static_cast<double>(0.1f), static_cast<double>(100.1f));
         gl.Translatef(1.0f, 2.0f, 3.0f);
     }},
    {"PerspectiveWithAspectZeroChangesNothing",
     [](const GlApi& gl) {
         gl.Translatef(1.0f, 2.0f, 3.0f);
         gl.Perspective(45.0, 0.0, 0.1, 100.0);
     }},
    {"LoadedAndMultiplied",
     [](const GlApi& gl) {
         gl.LoadMatrixf(LOADED);
         gl.MultMatrixf(MULTIPLIED);
         gl.Rotatef(10.0f, 1.0f, 1.0f, 0.0f);
         gl.Scalef(-1.0f, 2.0f, -3.0f);
         gl.Translatef(0.5f, 0.25f, -4.0f);
     }},
    {"ProjectionCallsLeaveTheModelViewAlone",
     [](const GlApi& gl) {
         gl.Translatef(4.0f, 5.0f, 6.0f);
         gl.MatrixMode(GL_PROJECTION);
         gl.LoadIdentity();
         gl.Perspective(60.0, 1.5, 1.0, 50.0);
         gl.Rotatef(15.0f, 0.0f, 0.0f, 1.0f);
         // Without this switch back the scaling would go to the projection matrix and the
         // model-view diagonal would stay 1 instead of 2.
         gl.MatrixMode(GL_MODELVIEW);
         gl.Scalef(2.0f, 2.0f, 2.0f);
     }},
};

// Comparing with == would accept 0.0 against -0.0.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Names the case in test listings.
void PrintTo(const MatrixCase& c, std::ostream* out) {
    *out << c.name;
}

class MatrixReadbackTest : public testing::TestWithParam<MatrixCase> {};

TEST_P(MatrixReadbackTest, EqualsDesktopOpenGl) {
    LayerVersusDesktop pair(8, 8);
    ASSERT_TRUE(pair.ready());
    float layer[16] = {};
    float desktop[16] = {};
    // The mode is set again after the sequence because a case may end in another one. The values
    // are copied out while the context that holds them is current.
    auto build = [this](const GlApi& gl, float* out) {
        gl.MatrixMode(GL_MODELVIEW);
        gl.LoadIdentity();
        GetParam().build(gl);
        gl.MatrixMode(GL_MODELVIEW);
        gl.GetFloatv(GL_MODELVIEW_MATRIX, out);
    };
    pair.DrawLayer([&](const GlApi& gl) { build(gl, layer); });
    pair.DrawDesktop([&](const GlApi& gl) { build(gl, desktop); });

    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        // Two NaNs with equal bits would pass the comparison below, so a NaN ends the test here.
        ASSERT_FALSE(std::isnan(desktop[i]));
        EXPECT_TRUE(SameBits(layer[i], desktop[i]))
            << std::hexfloat << "layer " << layer[i] << ", desktop " << desktop[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, MatrixReadbackTest, testing::ValuesIn(MATRIX_CASES),
                         [](const testing::TestParamInfo<MatrixCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
