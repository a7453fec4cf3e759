// Light: defaults, the switch within OpenGL's eight lights, and what Update hands over.
#include "scene/light.h"

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_test_support.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Compares what Light asks of OpenGL with what the library then holds, using recorded calls for
// the first and queries for the second. Construction makes no call, SetEnabled works the library's
// switch, and Update hands over position and direction and captures the matrix. The switches
// belong to the shared context and not to a Light object, so they carry over from test to test
// unless they are reset.
class LightTest : public testing::Test {
protected:
    void SetUp() override {
        UseSharedGlTestContext();
        // Without this, a GL_LIGHT0 left on by an earlier test would fail the check that
        // construction turns nothing on.
        for (int i = 0; i < 8; ++i) {
            glDisable(GL_LIGHT0 + i);
        }
    }
};

TEST_F(LightTest, ConstructsWithDefaultsAndNoCall) {
    std::vector<std::string> calls = scenetest::Record([] {
        Light light;
        EXPECT_EQ(light.enabled, 1);
        EXPECT_EQ(light.index, 0);
        EXPECT_THAT(light.position, ElementsAre(0.0f, 0.0f, 0.0f));
        EXPECT_THAT(light.direction, ElementsAre(0.0f, -1.0f, 0.0f));
        EXPECT_THAT(light.ambient, ElementsAre(0.1f, 0.1f, 0.1f, 1.0f));
        EXPECT_THAT(light.diffuse, ElementsAre(0.3f, 0.3f, 0.3f, 1.0f));
        EXPECT_THAT(light.specular, ElementsAre(1.0f, 1.0f, 1.0f, 1.0f));
        EXPECT_THAT(light.spot, ElementsAre(45.0f, 0.5f));
        EXPECT_THAT(light.attenuation, ElementsAre(0.0f, 0.0f, 0.0f));
        EXPECT_THAT(light.matrix.m, ElementsAreArray(scenetest::IDENTITY));
    });
    EXPECT_THAT(calls, IsEmpty());
    // The enabled field is already 1 while the library's light is still off: the default value
    // alone switches nothing.
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST_F(LightTest, SetEnabledSwitchesOnlyOpenGlsEightLights) {
    struct Case {
        const char* name;
        int index;
        int flag;
        std::vector<std::string> calls;
        bool lightOn;  // GL_LIGHT0 + index afterwards, when it exists
    };
    const Case cases[] = {
        {"on, index 2", 2, 1, {"glEnable(GL_LIGHT2)"}, true},
        {"off, index 7", 7, 0, {"glDisable(GL_LIGHT7)"}, false},
        {"any non-zero flag is on", 0, 5, {"glEnable(GL_LIGHT0)"}, true},
        {"negative flag is on", 3, -1, {"glEnable(GL_LIGHT3)"}, true},
        {"index 8 is past the lights", 8, 1, {}, false},
        {"index -1 is before them", -1, 1, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Light light;
        light.index = c.index;
        // The light starts in the opposite state, so a SetEnabled that did nothing would be
        // noticed. The range check keeps the test itself from naming a light outside the eight.
        if (c.index >= 0 && c.index < 8) {
            c.lightOn ? glDisable(GL_LIGHT0 + c.index) : glEnable(GL_LIGHT0 + c.index);
        }
        EXPECT_EQ(scenetest::Record([&] { light.SetEnabled(c.flag); }), c.calls);
        // The flag is stored as given, 5 or -1 included, and also when the index is out of range
        // and no call is made.
        EXPECT_EQ(light.enabled, c.flag);
        if (c.index >= 0 && c.index < 8) {
            EXPECT_EQ(glIsEnabled(GL_LIGHT0 + c.index) == GL_TRUE, c.lightOn);
        }
    }
}

TEST_F(LightTest, UpdateHandsOverPositionAndDirectionEvenWhenOff) {
    Light light;
    light.index = 1;
    // Being off does not shorten Update: all six calls are still expected.
    light.enabled = 0;
    light.position[0] = 1;
    light.position[1] = 2;
    light.position[2] = 3;
    EXPECT_THAT(
        scenetest::Record([&] { light.Update(); }),
        ElementsAre("glMatrixMode(GL_MODELVIEW)", "glLoadIdentity()", "glTranslatef(1, 2, 3)",
                    "glLightfv(GL_LIGHT1, GL_POSITION, {1, 2, 3, 0})",
                    "glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, {0, -1, 0})",
                    "glGetFloatv(GL_MODELVIEW_MATRIX)"));
    scenetest::ExpectMatrixNear(light.matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1},
                                0.0f);
}

// The position carries its own fourth value: a direction stored after it must not leak into
// the light's w and turn the directional light into a point light somewhere else.
TEST_F(LightTest, LibraryReceivesDirectionalPositionWhateverTheDirection) {
    Light light;
    light.index = 4;
    light.position[0] = 1;
    light.position[1] = 2;
    light.position[2] = 3;
    light.direction[0] = 5;
    light.direction[1] = 0;
    light.direction[2] = 0;
    light.Update();
    GLfloat position[4];
    // The library returns the position as transformed by the modelview matrix at the time of the
    // call, here a translation by (1, 2, 3). With w at 0 the translation adds nothing; a w of 5
    // taken from the direction would give (6, 12, 18, 5).
    glGetLightfv(GL_LIGHT4, GL_POSITION, position);
    EXPECT_THAT(position, ElementsAre(1.0f, 2.0f, 3.0f, 0.0f));
    GLfloat direction[3];
    glGetLightfv(GL_LIGHT4, GL_SPOT_DIRECTION, direction);
    // A spot direction is transformed without the translation, so it comes back as it was set.
    EXPECT_THAT(direction, ElementsAre(5.0f, 0.0f, 0.0f));
}

// An index read from a file may be any int: the light it names is GL_LIGHT0 + index in
// unsigned arithmetic, which OpenGL rejects when it is no light, and the matrix is still
// captured.
TEST_F(LightTest, UpdateWithAnIndexThatNamesNoLightIsRejectedByTheLibrary) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
    // literal.
    const int indexes[] = {8, -1, 2147483647, -2147483647 - 1};
    for (const int index : indexes) {
        SCOPED_TRACE(index);
        Light light;
        light.index = index;
        light.position[0] = 4;
        // OpenGL keeps an error until it is read, so older ones are drained first; the one read
        // after Update is then its own.
        while (glGetError() != GL_NO_ERROR) {
        }
        glrec::Start();
        light.Update();
        const std::vector<glrec::Call> calls = glrec::StopCalls();
        EXPECT_EQ(glGetError(), GL_INVALID_ENUM);
        // Index -1 wraps round to GL_LIGHT0 - 1, which is 16383. A double holds every 32-bit value
        // exactly, so comparing it with the recorded argument loses nothing.
        const double name = static_cast<double>(GL_LIGHT0 + static_cast<unsigned>(index));
        int lightCalls = 0;
        for (const glrec::Call& call : calls) {
            if (call.name == "glLightfv") {
                ASSERT_FALSE(call.args.empty());
                EXPECT_EQ(call.args[0], name) << call.text;
                ++lightCalls;
            }
        }
        // The rejected position call does not stop Update: the direction is sent too, and the
        // matrix is captured after both.
        EXPECT_EQ(lightCalls, 2);
        scenetest::ExpectMatrixNear(light.matrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1},
                                    0.0f);
    }
}

}  // namespace
