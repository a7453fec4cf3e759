// Exact comparison of 32-bit float results. SameFloat and SameVec3 want the same bit pattern,
// so -0 differs from 0; any NaN matches any NaN (its sign and payload are the hardware's).
// SameMatrix compares values: a cofactor that is -(0) * r is a -0 that nothing depends on.
// MakeVec3 and MakeMatrix build the literal inputs of the tables.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "math/matrix4.h"
#include "math/vec3.h"

inline bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Enough digits to tell neighbouring floats apart.
inline std::string FloatText(float f) {
    std::ostringstream out;
    out.precision(9);
    out << f;
    return out.str();
}

inline testing::AssertionResult SameVec3(const Vec3& got, float x, float y, float z) {
    if (SameFloat(got.x, x) && SameFloat(got.y, y) && SameFloat(got.z, z)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "got (" << FloatText(got.x) << ", " << FloatText(got.y) << ", " << FloatText(got.z)
           << "), expected (" << FloatText(x) << ", " << FloatText(y) << ", " << FloatText(z)
           << ")";
}

inline testing::AssertionResult SameMatrix(const Matrix4& got, const float (&expected)[16]) {
    for (int k = 0; k < 16; ++k) {
        const bool bothNaN = std::isnan(got.m[k]) && std::isnan(expected[k]);
        if (got.m[k] != expected[k] && !bothNaN) {
            return testing::AssertionFailure() << "element " << k << " is " << FloatText(got.m[k])
                                               << ", expected " << FloatText(expected[k]);
        }
    }
    return testing::AssertionSuccess();
}

inline Matrix4 MakeMatrix(const float (&e)[16]) {
    Matrix4 a;
    for (int k = 0; k < 16; ++k) {
        a.m[k] = e[k];
    }
    return a;
}

inline Vec3 MakeVec3(float x, float y, float z) {
    Vec3 v;
    v.Set(x, y, z);
    return v;
}
