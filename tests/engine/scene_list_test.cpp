// The engine's scene list: allocation, release, and which scene Update and Render reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render_engine.h"
#include "scene/scene.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/gl_test_context.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The value of currentScene when no scene is chosen.
const unsigned int NONE = 0xFFFFFFFFu;

using glrec::Record;

// Each scene i holds one camera at x = i + 1 and clears in red i, so a recorded
// glTranslatef or glClearColor names the scene it came from.
class SceneListTest : public testing::Test {
protected:
    void SetUp() override { UseSharedGlTestContext(); }
    // Some tests have already released the list by now, so this relies on Release being
    // repeatable.
    void TearDown() override { engine.Release(); }

    // Expects an empty list, so a test that calls it in a loop releases the engine in between.
    // With count 0 it marks nothing.
    void AllocMarked(unsigned int count) {
        engine.AllocScenes(count);
        for (unsigned int i = 0; i < count; ++i) {
            engine.scenes[i].Alloc(1, 0, 0);
            engine.scenes[i].cameras[0].SetPosition(1.0f + i, 0, 0);
            engine.scenes[i].SetClearColor(static_cast<float>(i), 0, 0, 1);
        }
    }

    // Returns the first recorded call of that function, or an empty string if there is none. The
    // added parenthesis makes the name match whole: "glClear" does not find "glClearColor(...)".
    static std::string FirstOf(const std::vector<std::string>& calls, const std::string& name) {
        for (const std::string& call : calls) {
            if (call.rfind(name + "(", 0) == 0) {
                return call;
            }
        }
        return "";
    }

    RenderEngine engine;
};

TEST_F(SceneListTest, NewEngineRendersNothing) {
    EXPECT_EQ(engine.scenes, nullptr);
    EXPECT_EQ(engine.sceneCount, 0u);
    EXPECT_EQ(engine.currentScene, NONE);
    EXPECT_THAT(Record([&] {
                    engine.Render();
                    engine.Update();
                }),
                IsEmpty());
}

TEST_F(SceneListTest, AllocScenesMakesTheFirstCurrent) {
    // The scenes come without cameras or models but enabled, and index 0 becomes current without a
    // further call.
    engine.AllocScenes(3);
    EXPECT_EQ(engine.sceneCount, 3u);
    EXPECT_EQ(engine.currentScene, 0u);
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Scene& s = engine.scenes[i];
        EXPECT_EQ(s.cameras, nullptr);
        EXPECT_EQ(s.modelCount, 0u);
        EXPECT_EQ(s.currentCamera, NONE);
        EXPECT_EQ(s.enabled, 1);
        EXPECT_THAT(s.clearColor, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST_F(SceneListTest, UpdateAndRenderReachTheCurrentScene) {
    AllocMarked(3);
    std::vector<std::string> calls = Record([&] {
        engine.Update();
        engine.Render();
    });
    // Scene 0 has its camera at x = 1, and the view moves the world the opposite way, hence -1.
    // Negating a y of 0 gives -0, which the recorder prints as such.
    EXPECT_EQ(FirstOf(calls, "glTranslatef"), "glTranslatef(-1, -0, 0)");
    EXPECT_EQ(FirstOf(calls, "glClearColor"), "glClearColor(0, 0, 0, 1)");
}

TEST_F(SceneListTest, RenderSceneKeepsItsSceneCurrent) {
    AllocMarked(3);
    // Scene 2 is updated directly, because engine.Update would still reach scene 0 here.
    engine.scenes[2].Update();
    std::vector<std::string> calls = Record([&] { engine.RenderScene(2); });
    EXPECT_EQ(FirstOf(calls, "glClearColor"), "glClearColor(2, 0, 0, 1)");
    // RenderScene does more than draw once: it changes the current index, so the plain Update and
    // Render below reach scene 2, whose camera at x = 3 gives -3.
    EXPECT_EQ(engine.currentScene, 2u);
    calls = Record([&] {
        engine.Update();
        engine.Render();
    });
    EXPECT_EQ(FirstOf(calls, "glTranslatef"), "glTranslatef(-3, -0, 0)");
    EXPECT_EQ(FirstOf(calls, "glClearColor"), "glClearColor(2, 0, 0, 1)");
}

// An index that names no scene is kept but reaches nothing, until a valid one is chosen.
TEST_F(SceneListTest, NoSceneBehindTheCurrentIndexMeansNoCall) {
    struct Case {
        const char* name;
        unsigned int count;
        unsigned int index;
    };
    // With two scenes the valid indices are 0 and 1, so 2 is the first one out of range. In an
    // empty list even 0 names no scene.
    const Case cases[] = {
        {"none", 2, NONE},
        {"at the count", 2, 2},
        {"far past the count", 2, 1000},
        {"empty list from AllocScenes(0)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AllocMarked(c.count);
        EXPECT_THAT(Record([&] {
                        engine.RenderScene(c.index);
                        engine.Update();
                        engine.Render();
                    }),
                    IsEmpty());
        // The index is stored as given, neither clamped nor replaced by NONE.
        EXPECT_EQ(engine.currentScene, c.index);
        engine.Release();
    }
}

TEST_F(SceneListTest, ReleaseEmptiesTheListAndMayRepeat) {
    AllocMarked(2);
    // Gives scene 1 a second allocation, now with models, so that Release has nested memory to
    // free.
    engine.scenes[1].Release();
    engine.scenes[1].Alloc(1, 2, 1);
    engine.scenes[1].models[0].CreateCube();  // freed through the whole chain, or LSan says so
    engine.Release();
    engine.Release();
    EXPECT_EQ(engine.scenes, nullptr);
    EXPECT_EQ(engine.sceneCount, 0u);
    EXPECT_EQ(engine.currentScene, NONE);
    EXPECT_THAT(Record([&] {
                    engine.Update();
                    engine.Render();
                }),
                IsEmpty());
    // After a release the engine can take a new list.
    engine.AllocScenes(1);
    EXPECT_EQ(engine.currentScene, 0u);
}

}  // namespace
