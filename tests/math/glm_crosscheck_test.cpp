// Cross-check of Vec3 and Matrix4 against glm on the same seeded random inputs.
// glm reads the sixteen floats column by column, the engine's arithmetic row by row, so:
// our a * b is glm's B * A, our a * v is glm's transpose(A) * (v, 1), and the transposed
// inverse (like the determinant) is the same in either reading. The two libraries round in
// different orders, so the comparisons allow a bound derived from float rounding.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "math/matrix4.h"
#include "math/vec3.h"
#include "tests/math/matrix_reference.h"
#include "tests/math/random_inputs.h"

namespace {

constexpr int kRandomCases = 300;
constexpr double kUnitRoundoff = FLT_EPSILON / 2.0;

glm::mat4 Load(const Matrix4& a) {
    return glm::make_mat4(a.m);
}

glm::vec3 Load(const Vec3& v) {
    return glm::vec3(v.x, v.y, v.z);
}

// Each side is within gamma(4) of the exact four-term sum, relative to the terms' magnitudes.
double FourTermBound(double magnitude) {
    return 2.0 * 4.0 * kUnitRoundoff / (1.0 - 4.0 * kUnitRoundoff) * magnitude;
}

TEST(GlmCrossCheck, ProductAndTransform) {
    RandomInputs random(11);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        const Matrix4 a = random.Matrix(4.0f);
        const Matrix4 b = random.Matrix(4.0f);
        const Vec3 v = random.Vector(10.0f);

        const Matrix4 ours = a * b;
        const glm::mat4 theirs = Load(b) * Load(a);
        const float* t = glm::value_ptr(theirs);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                double magnitude = 0.0;
                for (int k = 0; k < 4; ++k) {
                    magnitude += std::fabs(static_cast<double>(a.m[4 * i + k]) * b.m[4 * k + j]);
                }
                EXPECT_NEAR(ours.m[4 * i + j], t[4 * i + j], FourTermBound(magnitude))
                    << "product element " << 4 * i + j;
            }
        }

        const Vec3 moved = a * v;
        const glm::vec4 theirsMoved = glm::transpose(Load(a)) * glm::vec4(Load(v), 1.0f);
        const float got[3] = {moved.x, moved.y, moved.z};
        for (int i = 0; i < 3; ++i) {
            const double magnitude = std::fabs(static_cast<double>(a.m[4 * i]) * v.x) +
                                     std::fabs(static_cast<double>(a.m[4 * i + 1]) * v.y) +
                                     std::fabs(static_cast<double>(a.m[4 * i + 2]) * v.z) +
                                     std::fabs(a.m[4 * i + 3]);
            EXPECT_NEAR(got[i], theirsMoved[i], FourTermBound(magnitude))
                << "transform component " << i;
        }
    }
}

// Both inverses are within a few units of rounding times the condition number of the exact
// one, relative to its size; the determinants within a few units relative to the sum of the
// magnitudes of its 24 terms.
TEST(GlmCrossCheck, InverseTransposeAndDeterminant) {
    RandomInputs random(12);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        const Matrix4 a = random.Matrix(4.0f);
        Matrix4d exactInverse;
        ASSERT_TRUE(InvertDouble(a, exactInverse));
        const double kappa = ConditionNumber(a);

        Matrix4 ours = a;
        ours.InverseTranspose();
        const glm::mat4 theirs = glm::inverseTranspose(Load(a));
        const float* t = glm::value_ptr(theirs);
        const double tolerance = 2.0 * kappa * FLT_EPSILON * InfinityNorm(exactInverse);
        for (int k = 0; k < 16; ++k) {
            EXPECT_NEAR(ours.m[k], t[k], tolerance)
                << "element " << k << ", condition number " << kappa;
        }

        const double magnitude = DeterminantMagnitude(a);
        EXPECT_NEAR(a.Determinant(), glm::determinant(Load(a)), 4.0 * FLT_EPSILON * magnitude);
    }
}

TEST(GlmCrossCheck, VectorOperations) {
    RandomInputs random(13);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        const Vec3 a = random.Vector(10.0f);
        const Vec3 b = random.Vector(10.0f);
        const glm::vec3 ga = Load(a);
        const glm::vec3 gb = Load(b);
        const double scale = glm::length(ga) * glm::length(gb);

        const Vec3 cross = a.Cross(b);
        const glm::vec3 theirsCross = glm::cross(ga, gb);
        EXPECT_NEAR(cross.x, theirsCross.x, 4.0 * FLT_EPSILON * scale);
        EXPECT_NEAR(cross.y, theirsCross.y, 4.0 * FLT_EPSILON * scale);
        EXPECT_NEAR(cross.z, theirsCross.z, 4.0 * FLT_EPSILON * scale);
        EXPECT_NEAR(a.Dot(b), glm::dot(ga, gb), 4.0 * FLT_EPSILON * scale);
        EXPECT_NEAR(a.Length(), glm::length(ga), 4.0 * FLT_EPSILON * glm::length(ga));

        Vec3 unit = a;
        unit.Normalize();
        const glm::vec3 theirsUnit = glm::normalize(ga);
        EXPECT_NEAR(unit.x, theirsUnit.x, 4.0 * FLT_EPSILON);
        EXPECT_NEAR(unit.y, theirsUnit.y, 4.0 * FLT_EPSILON);
        EXPECT_NEAR(unit.z, theirsUnit.z, 4.0 * FLT_EPSILON);
    }
}

}  // namespace
