// The engine's build for OpenGL 3 and ES 3 contexts (libvestrimo-gl3) in an OpenGL 3.3 core
// profile and in OpenGL ES 3.0, used as another program uses it: the demonstration's frame
// equals the fixed-function build's on Mesa's own OpenGL 1.1, the program's own bindings and
// drawing come through the engine's calls, and CheckContext says where it can draw.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/render_engine.h"
#include "examples/own_triangle.h"
#include "scene/scene.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/demo_scene_frame.h"
#include "tests/support/egl_test_surface.h"

namespace {

const int WIDTH = 400;
const int HEIGHT = 300;

struct Flavour {
    const char* name;
    GlFlavour flavour;
};

void PrintTo(const Flavour& f, std::ostream* out) {
    *out << f.name;
}

RgbaImage ReadBack() {
    RgbaImage image;
    image.width = WIDTH;
    image.height = HEIGHT;
    image.pixels.resize(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

RgbaImage FixedFunctionReference() {
    const std::string file = GL11_TEST_OUTPUT_DIR + std::string("hosted_reference.png");
    const std::string command = std::string(SUBSET_SCENE_PNG) + " --demo " +
                                std::to_string(WIDTH) + " " + std::to_string(HEIGHT) + " " + file;
    RgbaImage image;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(LoadPng(file, &image)) << file;
    return image;
}

class HostedEngineTest : public testing::TestWithParam<Flavour> {};

TEST_P(HostedEngineTest, DemoFrameMatchesTheFixedFunctionBuild) {
    const RgbaImage reference = FixedFunctionReference();
    ASSERT_FALSE(HasFailure());
    EglTestSurface surface(GetParam().flavour, WIDTH, HEIGHT);
    ASSERT_EQ(g_engine.CheckContext(), nullptr);
    DrawDemoSceneFrame(WIDTH, HEIGHT, DEMO_FRAME_ANGLE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const RgbaImage drawn = ReadBack();
    const Agreement agreement = Compare(drawn, reference, 2);
    EXPECT_GE(agreement.within, 0.999) << agreement;
    if (HasFailure()) {
        SavePng(GL11_TEST_OUTPUT_DIR + std::string("hosted_") + GetParam().name + ".png", drawn);
    }
}

// The program binds its own program, vertex array and buffer (the examples' triangle), lets
// the engine draw a frame, then draws with what it had bound, without binding again.
TEST_P(HostedEngineTest, TheProgramsBindingsAndDrawingSurviveAFrame) {
    EglTestSurface surface(GetParam().flavour, WIDTH, HEIGHT);
    const OwnTriangle own(GetParam().flavour == GlFlavour::ES3 ? "#version 300 es"
                                                               : "#version 330 core");
    ASSERT_TRUE(own.ok());

    g_engine.InitState();
    g_engine.Resize(WIDTH, HEIGHT);
    g_engine.AllocScenes(1);
    Scene& scene = g_engine.scenes[0];
    scene.Alloc(1, 1, 1);
    scene.SetClearColor(0.0f, 0.0f, 0.6f, 1.0f);
    scene.models[0].CreateCube();
    scene.cameras[0].SetPlacement(1.0f, 1.0f, 8.0f, 0.0f, 0.0f, 180.0f);
    scene.models[0].SetPlacement(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, DEMO_FRAME_ANGLE);
    for (int frame = 0; frame < 2; ++frame) {
        g_engine.Clear();
        g_engine.Update();
        g_engine.Render();
    }
    g_engine.Release();

    GLint program = 0;
    GLint vertexArray = 0;
    GLint buffer = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    EXPECT_EQ(static_cast<GLuint>(program), own.program());
    EXPECT_EQ(static_cast<GLuint>(vertexArray), own.vertexArray());
    EXPECT_EQ(static_cast<GLuint>(buffer), own.buffer());

    own.Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const RgbaImage drawn = ReadBack();
    // Inside the triangle (lower left corner), the program's yellow; the engine's cube and
    // background elsewhere.
    const unsigned char* inside = drawn.At(WIDTH * 15 / 200, HEIGHT * 12 / 200);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(inside[2], 0);
    // The cube lies right of the middle and below it (the camera stands at x = 1, y = 1).
    const unsigned char* cube = drawn.At(WIDTH * 5 / 8, HEIGHT / 3);
    EXPECT_NE(cube[2], 153) << "no cube drawn";
    const unsigned char* corner = drawn.At(WIDTH - 2, HEIGHT - 2);
    EXPECT_EQ(corner[2], 153) << "no dark blue background";
    if (HasFailure()) {
        SavePng(GL11_TEST_OUTPUT_DIR + std::string("hosted_own_") + GetParam().name + ".png",
                drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Contexts, HostedEngineTest,
                         testing::Values(Flavour{"CoreProfile33", GlFlavour::CORE},
                                         Flavour{"Es30", GlFlavour::ES3}),
                         [](const testing::TestParamInfo<Flavour>& info) {
                             return std::string(info.param.name);
                         });

TEST(HostedEngineCheckContext, SaysWhereItCannotDraw) {
    ReleaseEglContexts();
    const char* none = g_engine.CheckContext();
    ASSERT_NE(none, nullptr);
    EXPECT_STREQ(none, "No OpenGL context is current in this thread.");
    // A compatibility context of OpenGL 3 or later serves too.
    EglTestSurface compatibility(GlFlavour::DESKTOP, 16, 16);
    EXPECT_EQ(g_engine.CheckContext(), nullptr);
}

}  // namespace
