// Vec3: every result is checked bit for bit, since each step must round to a 32-bit float
// exactly as written (a reciprocal times a component is not a quotient).
#include "math/vec3.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "tests/math/float_bits.h"

namespace {

// Runs Vec3's constructor, operators and named operations on small hand-worked vectors and
// compares the results by component. Many tests build a table of VectorCase rows: CheckVectorCases
// hands the starting vector to the row's function by value, takes back the result and passes it to
// SameVec3 with the three expected floats. Operations that change their vector in place are
// wrapped in functions that return the changed copy, so they fit the same table. The tests share
// constants and helpers but no changing state, so their order does not matter.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Vec3, ConstructionSetAndZero) {
    Vec3 v;
    EXPECT_TRUE(SameVec3(v, 0.0f, 0.0f, 0.0f));
    // Non-zero values go in first, so the check after Zero cannot pass on what the constructor
    // left behind.
    v.Set(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    v.Zero();
    EXPECT_TRUE(SameVec3(v, 0.0f, 0.0f, 0.0f));
}

TEST(Vec3, EqualityIsExactAndInequalityIsItsOpposite) {
    struct Case {
        const char* name;
        Vec3 a;
        Vec3 b;
        int equal;
    };
    // 1.0000001f rounds to the next float above 1, so the "x differs" row would fail if equality
    // allowed even a small tolerance. The zero row holds because 0 == -0 for floats although their
    // bits differ.
    const Case cases[] = {
        {"same components", MakeVec3(1, 2, 3), MakeVec3(1, 2, 3), 1},
        {"zero and negative zero", MakeVec3(0, 0, 0), MakeVec3(-0.0f, 0, -0.0f), 1},
        {"x differs", MakeVec3(1, 2, 3), MakeVec3(1.0000001f, 2, 3), 0},
        {"y differs", MakeVec3(1, 2, 3), MakeVec3(1, -2, 3), 0},
        {"z differs", MakeVec3(1, 2, 3), MakeVec3(1, 2, 4), 0},
        {"NaN in x", MakeVec3(kNaN, 2, 3), MakeVec3(kNaN, 2, 3), 0},
        {"NaN in z", MakeVec3(1, 2, kNaN), MakeVec3(1, 2, kNaN), 0},
        {"infinities", MakeVec3(kInf, -kInf, 0), MakeVec3(kInf, -kInf, 0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        // Equality yields 1 or 0, so 1 - equal is the expected inequality, and a NaN row must give
        // 0 for == and 1 for !=.
        EXPECT_EQ(c.a != c.b, 1 - c.equal);
    }
    // A NaN component makes a vector unequal even to itself.
    const Vec3 nan = MakeVec3(0, kNaN, 0);
    EXPECT_EQ(nan == nan, 0);
    EXPECT_EQ(nan != nan, 1);
}

// Each case runs on its own copy of the starting vector.
struct VectorCase {
    const char* name;
    Vec3 a;
    // Takes its vector by value, so an in-place operator inside it changes neither the row nor the
    // vector that other rows start from.
    std::function<Vec3(Vec3)> run;
    // The expected components; an infinity or a NaN is written here like any other value.
    float x, y, z;
};

// The named operations return nothing: these hand back the changed copy.
std::function<Vec3(Vec3)> ScaleBy(float s) {
    // s is captured by value because the returned function runs after ScaleBy has returned and its
    // parameter is gone.
    return [s](Vec3 r) {
        r.Scale(s);
        return r;
    };
}

std::function<Vec3(Vec3)> DivideBy(float s) {
    return [s](Vec3 r) {
        r.Divide(s);
        return r;
    };
}

// A failed row does not stop the ones after it, and the trace names the row that failed.
void CheckVectorCases(const std::vector<VectorCase>& cases) {
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameVec3(c.run(c.a), c.x, c.y, c.z));
    }
}

TEST(Vec3, Arithmetic) {
    const Vec3 a = MakeVec3(1, 2, 3);
    const Vec3 b = MakeVec3(4, 5, 6);
    const float one = 1.0f;
    const float two = 2.0f;
    // The lambdas hold references to b, one and two, which is sound because they run before this
    // call returns. "Cross general" works out as (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    // In "a *= a squares" and "Cross with itself" both operands are the same object, so a result
    // must not depend on a component that was already overwritten.
    CheckVectorCases({
        {"a + b", a, [&](Vec3 r) { return r + b; }, 5, 7, 9},
        {"a - b", a, [&](Vec3 r) { return r - b; }, -3, -3, -3},
        {"a / b", a, [](Vec3 r) { return r / MakeVec3(2, 4, 8); }, 0.5f, 0.5f, 0.375f},
        {"a += b", a, [&](Vec3 r) { return r += b; }, 5, 7, 9},
        {"a -= b", a, [&](Vec3 r) { return r -= b; }, -3, -3, -3},
        {"a *= b", a, [&](Vec3 r) { return r *= b; }, 4, 10, 18},
        {"a *= a squares", MakeVec3(-1, 2, -3), [](Vec3 r) { return r *= r; }, 1, 4, 9},
        {"a + s goes to every component", a, [&](Vec3 r) { return r + one; }, 2, 3, 4},
        {"a - s goes to every component", a, [&](Vec3 r) { return r - one; }, 0, 1, 2},
        {"a * s", a, [&](Vec3 r) { return r * two; }, 2, 4, 6},
        {"a += s", a, [&](Vec3 r) { return r += one; }, 2, 3, 4},
        {"a -= s", a, [&](Vec3 r) { return r -= one; }, 0, 1, 2},
        {"a *= s", a, [&](Vec3 r) { return r *= two; }, 2, 4, 6},
        {"Scale", a, ScaleBy(-0.5f), -0.5f, -1, -1.5f},
        {"Cross x, y", MakeVec3(1, 0, 0), [](Vec3 r) { return r.Cross(MakeVec3(0, 1, 0)); }, 0, 0,
         1},
        {"Cross y, x", MakeVec3(0, 1, 0), [](Vec3 r) { return r.Cross(MakeVec3(1, 0, 0)); }, 0, 0,
         -1},
        {"Cross general", a, [&](Vec3 r) { return r.Cross(b); }, -3, 6, -3},
        {"Cross with itself", b, [](Vec3 r) { return r.Cross(r); }, 0, 0, 0},
    });
}

TEST(Vec3, DivisionByAScalarMultipliesByTheRoundedReciprocal) {
    // The premise of this case: the two readings differ in the last place.
    ASSERT_NE(5.0f / 3.0f, 5.0f * (1.0f / 3.0f));
    const Vec3 a = MakeVec3(5, 7, 10);
    const float three = 3.0f;
    // 1/3 rounds to 0.3333333433, and 5 times that is about 1.6666667163, which rounds up to
    // 1.6666667461. The direct quotient 5/3 rounds to 1.6666666269, one float lower. The values
    // for 7 and 10 also lie one float above their quotients. The Divide(4) row cannot tell the two
    // readings apart, since 1/4 is exact.
    const float x = 1.6666667461395264f, y = 2.3333334922790527f, z = 3.3333334922790527f;
    CheckVectorCases({
        {"a / 3", a, [&](Vec3 r) { return r / three; }, x, y, z},
        {"a /= 3", a, [&](Vec3 r) { return r /= three; }, x, y, z},
        {"Divide(3)", a, DivideBy(3.0f), x, y, z},
        {"Divide(4)", MakeVec3(1, 2, 3), DivideBy(4.0f), 0.25f, 0.5f, 0.75f},
    });
}

TEST(Vec3, DivisionByZero) {
    const Vec3 a = MakeVec3(1, 2, 3);
    const Vec3 unitY = MakeVec3(0, 1, 0);
    const float zero = 0.0f;
    const float negZero = -0.0f;
    // The scalar operators let the zero through: 1/0 is infinity, infinity times 1 stays infinity,
    // and infinity times 0 is NaN. A divisor of -0 turns the sign of the infinity. Divide instead
    // leaves the vector alone for either zero, so callers get different results from / and Divide.
    CheckVectorCases({
        {"a / 0", a, [&](Vec3 r) { return r / zero; }, kInf, kInf, kInf},
        {"a / -0", a, [&](Vec3 r) { return r / negZero; }, -kInf, -kInf, -kInf},
        {"zero components over 0 are NaN", unitY, [&](Vec3 r) { return r / zero; }, kNaN, kInf,
         kNaN},
        {"a /= 0", unitY, [&](Vec3 r) { return r /= zero; }, kNaN, kInf, kNaN},
        {"a / zero vector", MakeVec3(1, 0, -1), [](Vec3 r) { return r / Vec3(); }, kInf, kNaN,
         -kInf},
        {"Divide(0) skips", a, DivideBy(0.0f), 1, 2, 3},
        {"Divide(-0) skips", a, DivideBy(-0.0f), 1, 2, 3},
    });
}

TEST(Vec3, DotAndLength) {
    struct Case {
        const char* name;
        float got;
        float expected;
    };
    // The calls run while the table is built, before the loop sets its trace. The perpendicular
    // row adds 0, -0 and 0, which gives +0, the sign the bitwise check expects. For the tiny
    // vector, 1e-23 squared is 1e-46, less than half the smallest positive float (about 1.4e-45),
    // so it rounds to 0.
    const Case cases[] = {
        {"Dot", MakeVec3(1, 2, 3).Dot(MakeVec3(4, 5, 6)), 32},
        {"Dot of perpendicular", MakeVec3(1, 0, 0).Dot(MakeVec3(0, -7, 0)), 0},
        {"Length", MakeVec3(1, 2, 2).Length(), 3},
        {"Length of negative components", MakeVec3(-2, -3, -6).Length(), 7},
        {"Length of zero", Vec3().Length(), 0},
        // The squared length is a 32-bit float, and underflows to 0 here.
        {"Length of a tiny vector", MakeVec3(1e-23f, 0, 0).Length(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameFloat(c.got, c.expected)) << FloatText(c.got);
    }
}

TEST(Vec3, Normalize) {
    // Normalize works in place, so this returns the changed copy.
    auto normalized = [](Vec3 v) {
        v.Normalize();
        return v;
    };
    // (3, 4, 0) has length 5, hence 0.6 and 0.8. The zero-length rows must come back bit for bit:
    // dividing by a length of 0 would turn zero components into NaN and the tiny x into infinity.
    CheckVectorCases({
        {"(3, 4, 0)", MakeVec3(3, 4, 0), normalized, 0.6f, 0.8f, 0},
        {"negative axis", MakeVec3(0, 0, -2), normalized, 0, 0, -1},
        {"zero stays, no NaN", MakeVec3(0, 0, 0), normalized, 0, 0, 0},
        {"negative zero keeps its sign", MakeVec3(-0.0f, 0, 0), normalized, -0.0f, 0, 0},
        // Its squared length is 0 as a 32-bit float, so it counts as zero length.
        {"tiny stays", MakeVec3(1e-23f, 0, 0), normalized, 1e-23f, 0, 0},
    });
}

TEST(Vec3, ReflectUsesItsOwnCopyOfTheNormal) {
    struct Case {
        const char* name;
        Vec3 n;
        float x, y, z;
    };
    // A normal of length 2 scales the correction by 4: not a mirror image.
    const Case cases[] = {
        {"unit normal mirrors", MakeVec3(0, 1, 0), 1, 1, 0},
        {"normal of length 2", MakeVec3(0, 2, 0), 1, 7, 0},
        {"parallel plane leaves a", MakeVec3(0, 0, 1), 1, -1, 0},
    };
    // The rows agree with a - 2(a.n)n. For the normal (0, 2, 0) the dot product is -2, so y
    // becomes -1 + 4*2 = 7; for the unit normal it is -1, so y becomes -1 + 2 = 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 a = MakeVec3(1, -1, 0);
        // A separate, writable copy: a change made to n through the call shows up against c.n,
        // which stays as it was.
        Vec3 n = c.n;
        a.Reflect(n);
        EXPECT_TRUE(SameVec3(a, c.x, c.y, c.z));
        EXPECT_TRUE(SameVec3(n, c.n.x, c.n.y, c.n.z)) << "the caller's normal changed";
    }
}

TEST(Vec3, BlendInterpolatesLinearly) {
    const Vec3 a = MakeVec3(2, 4, 6);
    auto blendedBy = [](float t) {
        // t is captured by value, since it must outlive the call to blendedBy.
        return [t](Vec3 r) {
            r.Blend(MakeVec3(4, 8, -10), t);
            return r;
        };
    };
    // At t = 0.25 the result is 2 + 0.25*2 = 2.5, 4 + 0.25*4 = 5 and 6 - 0.25*16 = 2. t is not
    // clamped: at 2 the z component goes on to 6 - 32 = -26.
    CheckVectorCases({
        {"t = 0 keeps a", a, blendedBy(0), 2, 4, 6},
        {"t = 1 gives the other", a, blendedBy(1), 4, 8, -10},
        {"t = 0.25", a, blendedBy(0.25f), 2.5f, 5, 2},
        {"t = 2 extrapolates", a, blendedBy(2), 6, 12, -26},
    });
}

TEST(Vec3, InPlaceOperatorsReturnTheLeftOperand) {
    struct Case {
        const char* name;
        std::function<Vec3&(Vec3&)> run;
    };
    const Vec3 b = MakeVec3(4, 5, 6);
    const float s = 2.0f;
    // The written return type matters: without it a lambda would return a copy, whose address
    // could never be that of the operand.
    const Case cases[] = {
        {"+= vector", [&](Vec3& a) -> Vec3& { return a += b; }},
        {"-= vector", [&](Vec3& a) -> Vec3& { return a -= b; }},
        {"*= vector", [&](Vec3& a) -> Vec3& { return a *= b; }},
        {"+= scalar", [&](Vec3& a) -> Vec3& { return a += s; }},
        {"-= scalar", [&](Vec3& a) -> Vec3& { return a -= s; }},
        {"*= scalar", [&](Vec3& a) -> Vec3& { return a *= s; }},
        {"/= scalar", [&](Vec3& a) -> Vec3& { return a /= s; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 a = MakeVec3(1, 2, 3);
        // Compares addresses, not values, because a returned copy would hold equal components.
        EXPECT_EQ(&c.run(a), &a);
    }
    // Chained, each step acts on the same vector.
    Vec3 a = MakeVec3(1, 2, 3);
    (a += s) *= s;
    // (1 + 2)*2 = 6. Had += returned a copy, the second step would be lost and a would be (3, 4,
    // 5).
    EXPECT_TRUE(SameVec3(a, 6, 8, 10));
}

}  // namespace
