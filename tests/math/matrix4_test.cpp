// Matrix4: the worked examples bit for bit, exact results on integer matrices where the
// rounding is knowable, and seeded random matrices against double-precision references.
#include "math/matrix4.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "tests/math/float_bits.h"
#include "tests/math/matrix_reference.h"
#include "tests/math/random_inputs.h"

namespace {

// Poison for elements that must not be read: arithmetic on a NaN gives a NaN, which then fails the
// comparison.
constexpr float kNaN = NAN;
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr int kRandomCases = 300;

// Identity with a translation in the column the engine's arithmetic reads (3, 7, 11) or in
// the one OpenGL reads (12, 13, 14).
Matrix4 RowTranslation(float x, float y, float z) {
    // Element (row i, column j) is m[4 * i + j], so the offsets sit at the end of rows 0 to 2 and
    // a * v adds them: (1, 1, 1) goes to (1 + x, 1 + y, 1 + z).
    return MakeMatrix({1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1});
}

Matrix4 GlTranslation(float x, float y, float z) {
    return MakeMatrix({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

Matrix4 Diagonal(float a, float b, float c, float d) {
    return MakeMatrix({a, 0, 0, 0, 0, b, 0, 0, 0, 0, c, 0, 0, 0, 0, d});
}

// A default-constructed Matrix4 is all zeros, so the call to Identity() is needed. Returning the
// result lets the case tables use it in an initializer.
Matrix4 Identity() {
    Matrix4 a;
    a.Identity();
    return a;
}

// Takes its argument by value because the member works in place; callers still need the original
// matrix for the comparisons that follow.
Matrix4 InverseTransposeOf(Matrix4 a) {
    a.InverseTranspose();
    return a;
}

TEST(Matrix4, ConstructionIsZeroNotIdentity) {
    Matrix4 a;
    // The empty braces become a temporary array of sixteen zeros for SameMatrix's reference
    // parameter.
    EXPECT_TRUE(SameMatrix(a, {}));
    // SameFloat compares bits, so the determinant has to be +0; a -0 would fail.
    EXPECT_TRUE(SameFloat(a.Determinant(), 0.0f));
    a.Identity();
    EXPECT_TRUE(SameMatrix(a, kIdentity));
    EXPECT_EQ(a.Determinant(), 1.0f);
    a.Zero();
    EXPECT_TRUE(SameMatrix(a, {}));
}

TEST(Matrix4, TransposeSwapsRowsAndColumns) {
    Matrix4 a;
    for (int k = 0; k < 16; ++k) {
        // Each element holds its own index, so a misplaced one names where it came from.
        // Transposing sends m[4 * i + j] to m[4 * j + i]: the 4 lands at index 1 and the 1 at
        // index 4.
        a.m[k] = static_cast<float>(k);
    }
    a.Transpose();
    EXPECT_TRUE(SameMatrix(a, {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15}));
    a.Transpose();
    EXPECT_TRUE(SameMatrix(a, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(Matrix4, Determinant) {
    struct Case {
        const char* name;
        Matrix4 a;
        float det;
    };
    // The inputs are small integers, so the expected values are exact, such as 2 * 4 * 8 * 1 = 64
    // and 2 * 3 * 4 = 24. Swapping two rows flips the sign, and the singular cases must give +0
    // because the comparison is bitwise.
    const Case cases[] = {
        {"zero", Matrix4(), 0},
        {"identity", Identity(), 1},
        {"diagonal 2, 4, 8, 1", Diagonal(2, 4, 8, 1), 64},
        {"scale with translation", MakeMatrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}),
         24},
        {"translation in 3, 7, 11", RowTranslation(5, -6, 7), 1},
        {"rows 0 and 1 swapped", MakeMatrix({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), -1},
        {"two equal rows", MakeMatrix({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 9, 1, 2, 3}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameFloat(c.a.Determinant(), c.det)) << FloatText(c.a.Determinant());
    }
}

TEST(Matrix4, InverseTranspose) {
    struct Case {
        const char* name;
        Matrix4 a;
        float expected[16];
    };
    // The singular case has row 1 equal to twice row 0. For the row translation, the plain inverse
    // holds -2, -3, -4 at 3, 7, 11, and the transpose moves them to 12, 13, 14. In the tiny case
    // the determinant is (2^-10)^4 = 2^-40 and each diagonal element inverts to 2^10 = 1024.
    const Case cases[] = {
        {"zero gives the identity", Matrix4(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"singular but not zero gives the identity",
         MakeMatrix({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 1, 0, 1, 0}),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"diagonal",
         Diagonal(2, 4, 8, 1),
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1}},
        {"translation moves across and changes sign",
         RowTranslation(2, 3, 4),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -2, -3, -4, 1}},
        {"OpenGL translation",
         GlTranslation(2, 3, 4),
         {1, 0, 0, -2, 0, 1, 0, -3, 0, 0, 1, -4, 0, 0, 0, 1}},
        // No tolerance: a determinant of 2^-40 is not zero.
        {"tiny determinant",
         Diagonal(0x1p-10f, 0x1p-10f, 0x1p-10f, 0x1p-10f),
         {1024, 0, 0, 0, 0, 1024, 0, 0, 0, 0, 1024, 0, 0, 0, 0, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameMatrix(InverseTransposeOf(c.a), c.expected));
    }
}

TEST(Matrix4, Products) {
    const Matrix4 a = RowTranslation(1, 2, 3);
    const Matrix4 b = Diagonal(2, 2, 2, 1);
    // The order of the factors shows in the last column: a * b scales first and leaves the offsets
    // at 1, 2, 3, while b * a scales them as well, to 2, 4, 6.
    EXPECT_TRUE(SameMatrix(a * b, {2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1}));
    EXPECT_TRUE(SameMatrix(b * a, {2, 0, 0, 2, 0, 2, 0, 4, 0, 0, 2, 6, 0, 0, 0, 1}));
    EXPECT_TRUE(SameMatrix(a, {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}))
        << "a * b changed a";
    EXPECT_TRUE(SameMatrix(b, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}))
        << "a * b changed b";

    Matrix4 c = a;
    c *= b;
    EXPECT_TRUE(SameMatrix(c, {2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1}));
    c = a;
    // Both operands are the same object, so an implementation that overwrote elements while still
    // reading them would fail here. Applying the translation twice doubles the offsets: 1, 2, 3
    // become 2, 4, 6.
    c *= c;
    EXPECT_TRUE(SameMatrix(c, {1, 0, 0, 2, 0, 1, 0, 4, 0, 0, 1, 6, 0, 0, 0, 1}));
}

TEST(Matrix4, Transform) {
    struct Case {
        const char* name;
        Matrix4 a;
        float x, y, z;
    };
    Matrix4 ramp;
    for (int k = 0; k < 16; ++k) {
        ramp.m[k] = static_cast<float>(k);
    }
    Matrix4 bottomRowNaN = RowTranslation(1, 2, 3);
    for (int k = 12; k < 16; ++k) {
        bottomRowNaN.m[k] = kNaN;
    }
    // The first case scales and then translates: 1 * 2 + 1 = 3, then 4 and 5. The ramp's results
    // are its row sums: 0 + 1 + 2 + 3 = 6, 4 + 5 + 6 + 7 = 22 and 8 + 9 + 10 + 11 = 38.
    const Case cases[] = {
        {"translation from 3, 7, 11", RowTranslation(1, 2, 3) * Diagonal(2, 2, 2, 1), 3, 4, 5},
        {"translation in 12, 13, 14 is not read", GlTranslation(1, 2, 3), 1, 1, 1},
        {"elements 12 to 15 are never read", bottomRowNaN, 2, 3, 4},
        {"rows times (1, 1, 1, 1)", ramp, 6, 22, 38},
    };
    Vec3 v;
    v.Set(1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameVec3(c.a * v, c.x, c.y, c.z));
    }
    EXPECT_TRUE(SameVec3(v, 1, 1, 1)) << "the transform changed its operand";
}

// Small integer matrices keep every intermediate of the cofactor expansion an exact integer,
// so the determinant is exact and each element of the result is the exact cofactor times the
// 32-bit reciprocal of the determinant, rounded once.
TEST(Matrix4, ExactOnIntegerMatrices) {
    RandomInputs random(20240611);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        Matrix4 a = random.IntegerMatrix(9);
        // Random draws seldom give a singular matrix, so every fifth case is forced to be one, 60
        // of the 300.
        if (index % 5 == 0) {
            // A row that is the sum of two others: singular, and exactly so.
            for (int j = 0; j < 4; ++j) {
                a.m[12 + j] = a.m[j] + a.m[4 + j];
            }
        }
        const std::int64_t det = ExactDeterminant(a);
        // Fatal on mismatch, because the expected elements below are built from this determinant.
        ASSERT_EQ(a.Determinant(), static_cast<float>(det));
        const Matrix4 result = InverseTransposeOf(a);
        // Has to come before the reciprocal, which would divide by zero. A random draw that
        // happens to be singular takes this branch too.
        if (det == 0) {
            EXPECT_TRUE(SameMatrix(result, kIdentity));
            continue;
        }
        const float r = 1.0f / static_cast<float>(det);
        float expected[16];
        for (int k = 0; k < 16; ++k) {
            // Index k stands for row k / 4 and column k % 4, so k = 6 is row 1, column 2.
            // Cofactors over the determinant already form the transposed inverse, so no indices
            // are swapped.
            expected[k] = static_cast<float>(ExactCofactor(a, k / 4, k % 4)) * r;
        }
        EXPECT_TRUE(SameMatrix(result, expected));
    }
}

// Unimodular integer matrices scaled by a power of two: the determinant is a power of two,
// so the transposed inverse is exact and the round trips come back bit for bit.
TEST(Matrix4, ExactWithPowerOfTwoDeterminant) {
    RandomInputs random(7);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        Matrix4 lower = Identity();
        Matrix4 upper = Identity();
        // Fills below the diagonal of one factor and above that of the other. Both keep ones on
        // the diagonal, so each has determinant 1 and so does their product.
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < i; ++j) {
                lower.m[4 * i + j] = static_cast<float>(random.Integer(-2, 2));
                upper.m[4 * j + i] = static_cast<float>(random.Integer(-2, 2));
            }
        }
        Matrix4 a = lower * upper;
        // Odd cases get determinant -1: transposing keeps the determinant, and the right-hand
        // factor is a cyclic permutation of three axes (+1) with a -1 in the last place.
        if (index % 2 == 1) {
            a.Transpose();
            a = a * MakeMatrix({0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1});
        }
        const std::int64_t unitDet = ExactDeterminant(a);
        ASSERT_TRUE(unitDet == 1 || unitDet == -1);
        const float scale = std::ldexp(1.0f, random.Integer(-3, 3));
        // Computed while the entries are still integers, which the exact cofactors rely on.
        // Scaling by s multiplies cofactors by s^3 and the determinant by s^4, so the inverse is
        // divided by s. Multiplying by unitDet equals dividing by it, since it is 1 or -1.
        float expected[16];
        for (int k = 0; k < 16; ++k) {
            expected[k] = static_cast<float>(ExactCofactor(a, k / 4, k % 4) * unitDet) / scale;
        }
        for (float& e : a.m) {
            e *= scale;
        }
        // Four rows scaled by s multiply the determinant by s^4: a scale of 8 gives 4096 or -4096.
        EXPECT_EQ(a.Determinant(), static_cast<float>(unitDet) * std::pow(scale, 4.0f));

        Matrix4 inverse = InverseTransposeOf(a);
        EXPECT_TRUE(SameMatrix(inverse, expected));
        EXPECT_TRUE(SameMatrix(InverseTransposeOf(inverse), a.m));
        // From here on inverse is the plain inverse. The two checks above need the transposed
        // form, so they have to run first.
        inverse.Transpose();
        EXPECT_TRUE(SameMatrix(a * inverse, kIdentity));
        EXPECT_TRUE(SameMatrix(inverse * a, kIdentity));
    }
}

// The residual of a computed inverse grows with the condition number; 4 x 4 cofactor
// inversion and the float product each add a few units of rounding.
TEST(Matrix4, InverseTimesOriginalIsIdentity) {
    RandomInputs random(1);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        const Matrix4 a = random.Matrix(4.0f);
        const double kappa = ConditionNumber(a);
        // Keeps the tolerance below meaningful: at a condition number of 1e5 it is already about 4
        // * 1e5 * 1.19e-7 = 0.048 per element.
        ASSERT_LT(kappa, 1e5) << "the seed gave a near-singular matrix";
        Matrix4 b = InverseTransposeOf(a);
        b.Transpose();
        // Tested on both sides, since a rounded inverse can leave a different residual on the left
        // than on the right.
        const Matrix4 products[2] = {a * b, b * a};
        for (const Matrix4& p : products) {
            double error = 0.0;
            for (int k = 0; k < 16; ++k) {
                error = std::fmax(error, std::fabs(p.m[k] - kIdentity[k]));
            }
            EXPECT_LE(error, 4.0 * kappa * FLT_EPSILON) << "condition number " << kappa;
        }
    }
}

TEST(Matrix4, SquaringInPlaceEqualsTheProduct) {
    RandomInputs random(2);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        Matrix4 a = random.Matrix(4.0f);
        // Taken before the in-place product overwrites a. Both paths must agree in value, with no
        // tolerance.
        const Matrix4 square = a * a;
        a *= a;
        EXPECT_TRUE(SameMatrix(a, square.m));
    }
}

// A sum of four 32-bit products, rounded at each step, is within gamma(4) of the exact sum
// relative to the sum of the terms' magnitudes.
double FourTermBound(const double (&terms)[4]) {
    // The unit roundoff, 2^-24, is half the gap between 1 and the next float. Magnitudes are
    // summed rather than the terms so that cancellation does not shrink the bound: 5, -5, 1 and 0
    // add up to 1 but have magnitude 11.
    const double u = FLT_EPSILON / 2.0;
    double magnitude = 0.0;
    for (double t : terms) {
        magnitude += std::fabs(t);
    }
    return 4.0 * u / (1.0 - 4.0 * u) * magnitude;
}

TEST(Matrix4, ProductAndTransformAgainstDoublePrecision) {
    RandomInputs random(3);
    for (int index = 0; index < kRandomCases; ++index) {
        SCOPED_TRACE(testing::Message() << "case " << index);
        const Matrix4 a = random.Matrix(4.0f);
        const Matrix4 b = random.Matrix(4.0f);
        const Vec3 v = random.Vector(10.0f);

        const Matrix4 p = a * b;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                double terms[4];
                double exact = 0.0;
                for (int k = 0; k < 4; ++k) {
                    // Widening before the multiplication makes each term exact: two 24-bit
                    // significands need at most 48 bits and a double holds 53. Only the additions
                    // can round, far below the float bound.
                    terms[k] = static_cast<double>(a.m[4 * i + k]) * b.m[4 * k + j];
                    exact += terms[k];
                }
                EXPECT_NEAR(p.m[4 * i + j], exact, FourTermBound(terms)) << "element " << 4 * i + j;
            }
        }

        const Vec3 t = a * v;
        const float got[3] = {t.x, t.y, t.z};
        for (int i = 0; i < 3; ++i) {
            // The fourth term is the offset at index 3, 7 or 11 times an implied 1, so it enters
            // unmultiplied. Rows 0 to 2 suffice because the result has three components.
            const double terms[4] = {static_cast<double>(a.m[4 * i]) * v.x,
                                     static_cast<double>(a.m[4 * i + 1]) * v.y,
                                     static_cast<double>(a.m[4 * i + 2]) * v.z, a.m[4 * i + 3]};
            EXPECT_NEAR(got[i], terms[0] + terms[1] + terms[2] + terms[3], FourTermBound(terms))
                << "component " << i;
        }
    }
}

}  // namespace
