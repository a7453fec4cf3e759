// The subset scene and the demonstration's frame, drawn by the engine compiled against the
// layer on Mesa's OpenGL ES 3, equal the same drawn by the engine on Mesa's own OpenGL 1.1.
// The reference comes from subset-scene-png in a process of its own: one program cannot hold
// the engine built against both. At least 99.5 % of pixels within 2 per channel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "gl11/gl11_context.h"
#include "tests/gl11/gl_api.h"
#include "tests/gl11/rgba_image.h"
#include "tests/support/demo_scene_frame.h"
#include "tests/support/egl_test_surface.h"
#include "tests/support/subset_scene.h"

namespace {

struct SceneCase {
    const char* name;
    bool demo;
    int width;
    int height;
};

const SceneCase SCENE_CASES[] = {
    {"SubsetScene320x240", false, 320, 240},
    {"SubsetScenePortrait240x360", false, 240, 360},
    {"DemoFrame400x300", true, 400, 300},
};

RgbaImage Reference(const SceneCase& sceneCase) {
    const std::string file = GL11_TEST_OUTPUT_DIR + std::string(sceneCase.name) + "_reference.png";
    const std::string command =
        std::string(SUBSET_SCENE_PNG) + (sceneCase.demo ? " --demo " : " ") +
        std::to_string(sceneCase.width) + " " + std::to_string(sceneCase.height) + " " + file;
    RgbaImage image;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(LoadPng(file, &image)) << file;
    return image;
}

RgbaImage DrawThroughLayer(const SceneCase& sceneCase) {
    EglTestSurface surface(GlFlavour::ES3, sceneCase.width, sceneCase.height);
    Gl11Context* context = Gl11CreateContext();
    EXPECT_NE(context, nullptr);
    Gl11MakeCurrent(context);
    if (sceneCase.demo) {
        DrawDemoSceneFrame(sceneCase.width, sceneCase.height, DEMO_FRAME_ANGLE);
    } else {
        DrawSubsetScene(sceneCase.width, sceneCase.height);
    }
    RgbaImage image = ReadImage(LayerGlApi(), sceneCase.width, sceneCase.height);
    Gl11DestroyContext(context);
    return image;
}

// Names the case in test listings.
void PrintTo(const SceneCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneAgreementTest : public testing::TestWithParam<SceneCase> {};

TEST_P(SceneAgreementTest, LayerOnEsMatchesDesktopOpenGl) {
    const SceneCase& sceneCase = GetParam();
    const RgbaImage reference = Reference(sceneCase);
    ASSERT_FALSE(HasFailure());
    const RgbaImage layer = DrawThroughLayer(sceneCase);

    const Agreement agreement = Compare(layer, reference, 2);
    std::printf("%s: %s\n", sceneCase.name, (testing::Message() << agreement).GetString().c_str());
    RecordProperty("per_mille_within_2", static_cast<int>(agreement.within * 1000.0));
    EXPECT_GE(agreement.within, 0.995) << agreement;
    if (HasFailure()) {
        SavePng(GL11_TEST_OUTPUT_DIR + std::string(sceneCase.name) + "_layer.png", layer);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneAgreementTest, testing::ValuesIn(SCENE_CASES),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.name);
                         });

// The cube is drawn in the blue the last axis line left current, not in the initial white:
// the point of the window where the scene's origin, the cube's centre, lands.
TEST(DemoFrameThroughLayer, CubeTakesTheBlueOfTheLastAxis) {
    const SceneCase demo = {"DemoCube", true, 400, 300};
    const RgbaImage layer = DrawThroughLayer(demo);
    // The camera sees the origin at eye coordinates (1, -1, -8); 45 degrees, aspect 4/3.
    const double focal = 1.0 / std::tan(22.5 * 3.14159265358979323846 / 180.0);
    const int x = static_cast<int>((1.0 + focal / (4.0 / 3.0) / 8.0) * 200.0);
    const int y = static_cast<int>((1.0 - focal / 8.0) * 150.0);
    const unsigned char* pixel = layer.At(x, y);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
}

}  // namespace
