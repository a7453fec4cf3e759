// Camera: the exact calls of Update and the view the real library builds from them.
#include "scene/camera.h"

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "scene_test_support.h"

namespace {

using scenetest::ExpectMatrixNear;
using scenetest::IDENTITY;
using testing::ElementsAre;

// Sets a Camera's placement, calls Update and judges either the recorded OpenGL calls or the
// matrix that Update reads back into view. Update works on the library's modelview matrix, so the
// fixture asks for the shared context before each test. Matrices are written column by column,
// which puts the translation in elements 12 to 14. The setters alone leave view as it was.
class CameraTest : public testing::Test {
protected:
    void SetUp() override { UseSharedGlTestContext(); }
};

TEST_F(CameraTest, NewCameraHasIdentityViewBeforeAndAfterUpdate) {
    Camera camera;
    ExpectMatrixNear(camera.view, IDENTITY, 0.0f);
    camera.Update();
    ExpectMatrixNear(camera.view, IDENTITY, 0.0f);
}

// The arguments after the position are roll, pitch and yaw, so 30 goes to the Y axis, 20 to X and
// 10 to Z. All three angles are negated, but of the position only x and y.
TEST_F(CameraTest, UpdateNegatesAnglesXAndYButNotZ) {
    Camera camera;
    camera.SetPlacement(2, 3, 4, 10, 20, 30);
    EXPECT_THAT(
        scenetest::Record([&] { camera.Update(); }),
        ElementsAre("glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()", "glRotatef(-30, 0, 1, 0)",
                    "glRotatef(-20, 1, 0, 0)", "glRotatef(-10, 0, 0, 1)", "glTranslatef(-2, -3, 4)",
                    "glGetFloatv(GL_MODELVIEW_MATRIX)"));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat current[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, current);
    for (int i = 0; i < 16; ++i) {
        // Both sides are read from the same library matrix, so they must agree exactly; a call
        // that changed it after the capture would show here.
        EXPECT_EQ(current[i], camera.view.m[i]) << "element " << i;
    }
}

// In the second case the translation (-1, -1, 8) reaches a point first, and the half turn about Y
// then negates x and z, giving (1, -1, -8) in the last column.
TEST_F(CameraTest, ViewMatchesKnownPlacements) {
    struct Case {
        const char* name;
        float x, y, z, roll, pitch, yaw;
        std::array<float, 16> want;
    };
    const Case cases[] = {
        {"translation only", 2, 3, 4, 0, 0, 0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, -3, 4, 1}},
        {"the demonstration's camera",
         1,
         1,
         8,
         0,
         0,
         180,
         {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 1, -1, -8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.SetPlacement(c.x, c.y, c.z, c.roll, c.pitch, c.yaw);
        camera.Update();
        ExpectMatrixNear(camera.view, c.want, 1e-6f);
    }
}

TEST_F(CameraTest, LineOfSightFollowsPositiveAngles) {
    struct Case {
        const char* name;
        float roll, pitch, yaw;
        float sight[3];  // the eye's -Z axis in scene coordinates
        float up[3];     // the eye's +Y axis in scene coordinates
    };
    const Case cases[] = {
        {"yaw 90 looks along -X", 0, 0, 90, {-1, 0, 0}, {0, 1, 0}},
        {"pitch 90 looks along +Y", 0, 90, 0, {0, 1, 0}, {0, 0, 1}},
        {"roll 90 turns up to -X", 90, 0, 0, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.SetRotation(c.roll, c.pitch, c.yaw);
        camera.Update();
        // Rows of the rotation part are the eye's axes in scene coordinates.
        const float* m = camera.view.m;
        // The eye looks along -Z, hence the negated third row; the second row is up. With yaw 90
        // the third row is (1, 0, 0), so the line of sight is (-1, 0, 0).
        EXPECT_NEAR(-m[2], c.sight[0], 1e-6f);
        EXPECT_NEAR(-m[6], c.sight[1], 1e-6f);
        EXPECT_NEAR(-m[10], c.sight[2], 1e-6f);
        EXPECT_NEAR(m[1], c.up[0], 1e-6f);
        EXPECT_NEAR(m[5], c.up[1], 1e-6f);
        EXPECT_NEAR(m[9], c.up[2], 1e-6f);
    }
}

// Update moves the scene by (-x, -y, z), which brings the point (x, y, -z) to the origin, and no
// rotation about the origin can move it from there.
TEST_F(CameraTest, EyeSitsAtXYMinusZForAnyAngles) {
    // The fixed seed repeats the engine's sequence, so a failure can be reproduced with the same
    // standard library.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    for (int i = 0; i < 100; ++i) {
        Camera camera;
        const float x = coordinate(random), y = coordinate(random), z = coordinate(random);
        // The language leaves open the order in which these three angles are drawn, so the trace
        // prints them from the camera's own fields.
        camera.SetPlacement(x, y, z, angle(random), angle(random), angle(random));
        camera.Update();
        SCOPED_TRACE(testing::Message()
                     << "position " << x << ", " << y << ", " << z << " angles " << camera.roll
                     << ", " << camera.pitch << ", " << camera.yaw);
        scenetest::ExpectVecNear(scenetest::Transform(camera.view, x, y, -z), 0, 0, 0, 1e-4f);
    }
}

TEST_F(CameraTest, ViewFollowsPlacementOnlyThroughUpdate) {
    Camera camera;
    camera.SetPosition(2, 3, 4);
    camera.Update();
    camera.SetPlacement(9, 9, 9, 45, 45, 45);
    // The view is still the one for (2, 3, 4), because the second placement was not followed by
    // Update.
    ExpectMatrixNear(camera.view, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, -3, 4, 1}, 0.0f);
}

}  // namespace
