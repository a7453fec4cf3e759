// The demonstration's scene after set-up, what each frame places, and how the angle advances.
#include "app/demo_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render_engine.h"
#include "scene/scene.h"
#include "tests/support/gl_test_context.h"

namespace {

using testing::ElementsAre;

// The fixture builds the demonstration on a shared OpenGL context from angle 0, and the tests then
// step it by calling DemoFrame() and DemoAdvance() in turn. Engine and angle are globals that
// outlive a test, so teardown releases one and zeroes the other. The last test does without the
// fixture and needs an engine that holds no scenes.
class DemoSceneTest : public testing::Test {
protected:
    void SetUp() override {
        UseSharedGlTestContext();
        g_angle = 0.0f;
        DemoSetUp();
    }
    void TearDown() override {
        g_engine.Release();
        g_angle = 0.0f;
    }
    static Scene& TheScene() { return g_engine.scenes[0]; }
};

TEST_F(DemoSceneTest, SetUpBuildsOneSceneWithCameraLightAndCube) {
    EXPECT_EQ(g_engine.sceneCount, 1u);
    EXPECT_EQ(g_engine.currentScene, 0u);
    Scene& scene = TheScene();
    EXPECT_EQ(scene.cameraCount, 1u);
    EXPECT_EQ(scene.lightCount, 1u);
    EXPECT_EQ(scene.modelCount, 1u);
    EXPECT_EQ(scene.currentCamera, 0u);
    EXPECT_THAT(scene.clearColor, ElementsAre(0.0f, 0.0f, 0.6f, 1.0f));
    EXPECT_EQ(scene.models[0].meshCount, 1u);
    EXPECT_EQ(scene.models[0].meshes[0].triangleCount, 12u);
    EXPECT_EQ(g_angle, 0.0f);
}

TEST_F(DemoSceneTest, FrameNTurnsTheCubeByNMinusOneAndResetsTheCamera) {
    Scene& scene = TheScene();
    for (int frame = 1; frame <= 400; ++frame) {
        // Displaces the camera each time, so the checks after the loop hold only if DemoFrame()
        // places it anew.
        scene.cameras[0].SetPlacement(5, 5, 5, 5, 5, 5);
        DemoFrame();
        // The frame uses the angle before its advance: yaw 0 in frame 1 and 399 in frame 400, not
        // wrapped at 360.
        ASSERT_EQ(scene.models[0].yaw, static_cast<float>(frame - 1)) << "frame " << frame;
        DemoAdvance();
    }
    EXPECT_EQ(g_angle, 400.0f);
    const Camera& camera = scene.cameras[0];
    EXPECT_EQ(camera.position.x, 1.0f);
    EXPECT_EQ(camera.position.y, 1.0f);
    EXPECT_EQ(camera.position.z, 8.0f);
    EXPECT_EQ(camera.yaw, 180.0f);
    // Stored by columns: the half turn negates x and z, and the last column puts the scene's
    // origin at (1, -1, -8), in front of the eye.
    const float want[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, -1, -8, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(camera.view.m[i], want[i], 1e-6f) << "element " << i;
    }
}

// A float stops counting single degrees at 2^24; the cube must keep turning past that point
// with the same yaw modulo 360 as an exact count would give.
TEST_F(DemoSceneTest, AngleKeepsTurningAtAWholeDegreeForEver) {
    // Forty steps from 14399990 cross 14400000, which is 40000 whole turns; from 16777200, plain
    // counting would reach 2^24 at step 16.
    const double starts[] = {0, 14399990, 16777200};
    for (double start : starts) {
        SCOPED_TRACE(testing::Message() << "from " << start);
        g_angle = static_cast<float>(start);
        float previous = g_angle;
        for (int k = 1; k <= 40; ++k) {
            DemoAdvance();
            // At 2^24 adding 1 to a float gives the same float back, which this catches.
            ASSERT_NE(g_angle, previous) << "advance " << k;
            ASSERT_LT(g_angle, 16777216.0f);
            ASSERT_EQ(std::fmod(static_cast<double>(g_angle), 360.0), std::fmod(start + k, 360.0))
                << "advance " << k;
            previous = g_angle;
        }
    }
}

TEST(DemoWithoutSetUp, FrameBeforeSetUpDoesNothing) {
    DemoFrame();
    EXPECT_EQ(g_engine.scenes, nullptr);
}

}  // namespace
