// Scene: ownership of its arrays, the order of Update, and the calls of Render.
#include "scene/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_test_support.h"

namespace {

using scenetest::Record;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Takes a Scene through Alloc, Update, Render and Release, checking its public fields and the
// OpenGL calls it makes, which Record returns as text in call order. Update turns positions into
// the matrices that Render then loads, so tests that move something call Update before they
// render. The calls below are the fixed block that a successful Render makes after loading the
// view and before the first model. The fixture releases its scene after each test; a scene made
// inside a test is released there.
const std::vector<std::string> AXES = {
    "glColor4f(1, 0, 0, 1)",
    "glBegin(GL_LINES)",
    "glVertex3f(-10, 0, 0)",
    "glVertex3f(10, 0, 0)",
    "glEnd()",
    "glColor4f(0, 1, 0, 1)",
    "glBegin(GL_LINES)",
    "glVertex3f(0, -10, 0)",
    "glVertex3f(0, 10, 0)",
    "glEnd()",
    "glColor4f(0, 0, 1, 1)",
    "glBegin(GL_LINES)",
    "glVertex3f(0, 0, -10)",
    "glVertex3f(0, 0, 10)",
    "glEnd()",
};

class SceneTest : public testing::Test {
protected:
    void SetUp() override { UseSharedGlTestContext(); }
    // Also runs after tests that allocated nothing or have already released, so Release must
    // accept an empty scene.
    void TearDown() override { scene.Release(); }
    Scene scene;
};

TEST_F(SceneTest, ConstructsEmptyWithoutCamera) {
    // A separate local scene puts both construction and destruction inside the recording; neither
    // may call OpenGL.
    EXPECT_THAT(Record([] { Scene s; }), IsEmpty());
    EXPECT_EQ(scene.cameras, nullptr);
    EXPECT_EQ(scene.lights, nullptr);
    EXPECT_EQ(scene.models, nullptr);
    EXPECT_EQ(scene.cameraCount, 0u);
    EXPECT_EQ(scene.lightCount, 0u);
    EXPECT_EQ(scene.modelCount, 0u);
    // The largest unsigned value stands for no camera: as an index it lies beyond the end of the
    // array.
    EXPECT_EQ(scene.currentCamera, 0xFFFFFFFFu);
    EXPECT_EQ(scene.enabled, 1);
    EXPECT_THAT(scene.clearColor, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(SceneTest, AllocConstructsEveryElementAndMakesCameraZeroCurrent) {
    scene.Alloc(1, 1, 1);
    EXPECT_EQ(scene.cameraCount, 1u);
    EXPECT_EQ(scene.lightCount, 1u);
    EXPECT_EQ(scene.modelCount, 1u);
    EXPECT_EQ(scene.currentCamera, 0u);
    EXPECT_THAT(scene.cameras[0].view.m, ElementsAreArray(scenetest::IDENTITY));
    EXPECT_EQ(scene.lights[0].enabled, 1);
    EXPECT_THAT(scene.lights[0].direction, ElementsAre(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(scene.models[0].meshCount, 0u);
    EXPECT_EQ(scene.models[0].visible, 1);
}

TEST_F(SceneTest, UpdateVisitsCamerasThenLightsThenModels) {
    scene.Alloc(2, 1, 3);
    scene.enabled = 0;  // Update runs all the same
    // Each object gets its own x, from 1 to 6, so the recorded translations reveal the order of
    // the visits.
    scene.cameras[0].SetPosition(1, 0, 0);
    scene.cameras[1].SetPosition(2, 0, 0);
    scene.lights[0].position[0] = 3;
    for (int i = 0; i < 3; ++i) {
        scene.models[i].SetPosition(4.0f + i, 0, 0);
    }
    glrec::Start();
    scene.Update();
    std::vector<std::string> translations;
    for (const glrec::Call& call : glrec::StopCalls()) {
        if (call.name == "glTranslatef") {
            translations.push_back(call.text);
        }
    }
    // A view moves the world against its camera, so camera x 1 appears as -1 and y 0 as the
    // negative zero "-0". The z value is passed on without a change of sign, hence plain 0.
    EXPECT_THAT(translations, ElementsAre("glTranslatef(-1, -0, 0)", "glTranslatef(-2, -0, 0)",
                                          "glTranslatef(3, 0, 0)", "glTranslatef(4, 0, 0)",
                                          "glTranslatef(5, 0, 0)", "glTranslatef(6, 0, 0)"));
    // Update also stores the result in the model: 4 + 2 = 6 arrives in element 12, the x
    // translation in OpenGL's column order.
    EXPECT_EQ(scene.models[2].matrix.m[12], 6.0f);
}

TEST_F(SceneTest, RenderDrawsAxesThenEachModelOnAFreshView) {
    scene.Alloc(1, 0, 2);
    scene.SetClearColor(0, 0, 0.6f, 1);
    scene.cameras[0].SetPosition(2, 3, 4);
    scene.models[0].SetPosition(5, 0, 0);
    scene.models[1].SetPosition(0, 6, 0);
    scene.Update();
    // The camera at (2, 3, 4) gives the translation -2, -3, 4: x and y are negated, z is not.
    const std::string view = "glLoadMatrixf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, -3, 4, 1})";
    std::vector<std::string> want = {"glClearColor(0, 0, 0.6, 1)", view};
    want.insert(want.end(), AXES.begin(), AXES.end());
    // glMultMatrixf multiplies into the current matrix, so the view is loaded again for each
    // model. Without that, the second model would also carry the first one's shift of 5 in x.
    want.push_back(view);
    want.push_back("glMultMatrixf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1})");
    want.push_back(view);
    want.push_back("glMultMatrixf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 6, 0, 1})");
    EXPECT_EQ(Record([&] { scene.Render(); }), want);
}

TEST_F(SceneTest, RenderWithoutModelsIsClearColourViewAndAxes) {
    scene.Alloc(1, 1, 0);
    // Update has not run here, so the view is still the identity that the camera was constructed
    // with.
    std::vector<std::string> want = {"glClearColor(0, 0, 0, 0)",
                                     "glLoadMatrixf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, "
                                     "0, 1})"};
    want.insert(want.end(), AXES.begin(), AXES.end());
    EXPECT_EQ(Record([&] { scene.Render(); }), want);
}

// A scene switched off, or without a camera to look through, leaves the frame untouched.
TEST_F(SceneTest, RenderMakesNoCallWhenOffOrWithoutCamera) {
    struct Case {
        const char* name;
        unsigned int cameras;
        unsigned int current;
        int enabled;
    };
    const Case cases[] = {
        {"switched off", 1, 0, 0},
        {"no cameras allocated", 0, 0, 1},
        {"current camera none", 2, 0xFFFFFFFFu, 1},
        {"current camera past the array", 2, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.Alloc(c.cameras, 1, 1);
        // Gives the scene something to draw, so an empty recording cannot come from an empty
        // model.
        s.models[0].CreateCube();
        // Has to follow Alloc, which makes camera 0 current and would overwrite the index of the
        // case. Index 2 is the first one past an array of two.
        s.currentCamera = c.current;
        s.enabled = c.enabled;
        EXPECT_THAT(Record([&] { s.Render(); }), IsEmpty());
        s.Release();
    }
    // The fixture's scene was never allocated, so Render must also return early while all three
    // arrays are null.
    EXPECT_THAT(Record([&] { scene.Render(); }), IsEmpty());
}

TEST_F(SceneTest, ReleaseFreesEverythingKeepsSettingsAndMayRepeat) {
    scene.Alloc(2, 3, 4);
    scene.models[0].CreateCube();
    scene.models[3].CreateCube();
    scene.enabled = 0;
    scene.SetClearColor(1, 2, 3, 4);
    scene.Release();
    // The second call meets null arrays and zero counts and must change nothing.
    scene.Release();
    EXPECT_EQ(scene.cameras, nullptr);
    EXPECT_EQ(scene.lights, nullptr);
    EXPECT_EQ(scene.models, nullptr);
    EXPECT_EQ(scene.cameraCount, 0u);
    EXPECT_EQ(scene.lightCount, 0u);
    EXPECT_EQ(scene.modelCount, 0u);
    EXPECT_EQ(scene.currentCamera, 0xFFFFFFFFu);
    EXPECT_EQ(scene.enabled, 0);
    EXPECT_THAT(scene.clearColor, ElementsAre(1.0f, 2.0f, 3.0f, 4.0f));
    // A released scene can be filled again, and camera 0 becomes current as after the first Alloc.
    scene.Alloc(1, 0, 1);
    EXPECT_EQ(scene.currentCamera, 0u);
    EXPECT_EQ(scene.modelCount, 1u);
}

TEST_F(SceneTest, ComputeNormalsReachesEveryModel) {
    scene.Alloc(0, 0, 2);
    scene.models[0].CreateCube();
    scene.models[1].CreateCube();
    // Spoils a normal in the last model, so the test passes only if ComputeNormals gets beyond the
    // first one. The expected (-4, 0, 4) is about 5.66 long: the stored normal is not scaled to
    // unit length.
    scene.models[1].meshes[0].triangles[0].normal.Zero();
    scene.models[1].meshes[0].vertices[0].Set(1, 1, 3);
    scene.ComputeNormals();
    scenetest::ExpectVecEq(scene.models[1].meshes[0].triangles[0].normal, -4, 0, 4);
}

}  // namespace
