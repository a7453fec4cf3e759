// Helpers shared by the scene-graph tests: call recording around a piece of code and
// matrices compared element by element.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "math/matrix4.h"
#include "math/vec3.h"
#include "tests/support/gl_recorder.h"
#include "tests/support/gl_test_context.h"

namespace scenetest {

using glrec::Record;

inline void ExpectMatrixNear(const Matrix4& got, const std::array<float, 16>& want,
                             float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(got.m[i], want[i], tolerance) << "element " << i;
    }
}

// The point (x, y, z, 1) as OpenGL transforms it with m (elements in OpenGL's order).
inline Vec3 Transform(const Matrix4& m, float x, float y, float z) {
    Vec3 r;
    r.Set(m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12],
          m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13],
          m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14]);
    return r;
}

inline void ExpectVecNear(const Vec3& got, float x, float y, float z, float tolerance) {
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
    EXPECT_NEAR(got.z, z, tolerance);
}

inline void ExpectVecEq(const Vec3& got, float x, float y, float z) {
    EXPECT_EQ(got.x, x);
    EXPECT_EQ(got.y, y);
    EXPECT_EQ(got.z, z);
}

const std::array<float, 16> IDENTITY = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace scenetest
