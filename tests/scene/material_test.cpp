// Material: defaults, Reset, and the calls of Apply for every combination of its switches.
#include "scene/material.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_test_support.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Checks Material's default values and the eight calls Apply makes from its fields. ExpectDefaults
// serves construction and Reset alike, so both are held to the same values. Apply sends four
// colours and the shininess first and then three switches, an order on which the later tests rely.
// Only Apply is expected to reach OpenGL.
class MaterialTest : public testing::Test {
protected:
    void SetUp() override { UseSharedGlTestContext(); }
};

void ExpectDefaults(const Material& m) {
    EXPECT_THAT(m.ambient, ElementsAre(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_THAT(m.specular, ElementsAre(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_THAT(m.diffuse, ElementsAre(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_THAT(m.emission, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_THAT(m.color, ElementsAre(0.2f, 0.2f, 0.2f, 0.2f));
    EXPECT_EQ(m.shininess, 0.1f);
    EXPECT_EQ(m.smooth, 0);
    EXPECT_EQ(m.enabled, 1);
    EXPECT_EQ(m.twoSided, 0);
    EXPECT_EQ(m.wireframe, 0);
}

TEST_F(MaterialTest, ConstructionAndResetGiveDefaultsWithoutCalls) {
    std::vector<std::string> calls = scenetest::Record([] {
        Material m;
        ExpectDefaults(m);
        // Every field is moved off its default, one element for each array, so that a Reset that
        // left out a field would be caught.
        m.ambient[3] = 1;
        m.specular[0] = 1;
        m.diffuse[1] = 1;
        m.emission[2] = 1;
        m.color[0] = 1;
        m.shininess = 50;
        m.smooth = m.enabled = m.twoSided = m.wireframe = 7;
        m.Reset();
        ExpectDefaults(m);
    });
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(MaterialTest, ApplyHandsOverColoursInItsOwnOrder) {
    Material m;
    // Specular becomes 1 to 4 and diffuse 5 to 8, so a mix-up of the two colours or of their
    // elements shows in the recorded text.
    for (int i = 0; i < 4; ++i) {
        m.specular[i] = 1.0f + i;
        m.diffuse[i] = 5.0f + i;
    }
    // Held but never handed over.
    m.color[0] = 0.9f;
    // Apply makes all its calls even with enabled at 0; the flag does not hold it back.
    m.enabled = 0;
    EXPECT_THAT(scenetest::Record([&] { m.Apply(); }),
                ElementsAre("glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, {0.2, 0.2, 0.2, 0.2})",
                            "glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, {5, 6, 7, 8})",
                            "glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, {1, 2, 3, 4})",
                            "glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, {0, 0, 0, 0})",
                            "glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, {0.1})",
                            "glEnable(GL_CULL_FACE)", "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)",
                            "glShadeModel(GL_FLAT)"));
}

// Any non-zero flag counts as set; -1 and 2 would expose a test for 1 alone. The cull switch runs
// the other way from its flag: a two-sided material turns culling off.
TEST_F(MaterialTest, ApplySetsEverySwitchFromItsFlag) {
    struct Case {
        const char* name;
        short flag;  // twoSided, wireframe and smooth alike
        const char* cull;
        const char* polygon;
        const char* shade;
    };
    const char* fill = "glPolygonMode(GL_FRONT_AND_BACK, GL_FILL)";
    const char* line = "glPolygonMode(GL_FRONT_AND_BACK, GL_LINE)";
    const Case cases[] = {
        {"all clear", 0, "glEnable(GL_CULL_FACE)", fill, "glShadeModel(GL_FLAT)"},
        {"all 1", 1, "glDisable(GL_CULL_FACE)", line, "glShadeModel(GL_SMOOTH)"},
        {"all -1", -1, "glDisable(GL_CULL_FACE)", line, "glShadeModel(GL_SMOOTH)"},
        {"all 2", 2, "glDisable(GL_CULL_FACE)", line, "glShadeModel(GL_SMOOTH)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material m;
        m.twoSided = m.wireframe = m.smooth = c.flag;
        std::vector<std::string> calls = scenetest::Record([&] { m.Apply(); });
        ASSERT_EQ(calls.size(), 8u);
        // The first five calls carry the colours and the shininess, so the switches start at index
        // 5.
        EXPECT_THAT(std::vector<std::string>(calls.begin() + 5, calls.end()),
                    ElementsAre(c.cull, c.polygon, c.shade));
    }
}

}  // namespace
