// Float matrix arithmetic of the layer. Rotations about a coordinate axis are built exactly,
// with 1 and 0 where they belong, so that a matrix read back after glRotatef matches what the
// desktop OpenGL libraries return; other axes are normalised first, as glRotatef requires.
#include "gl11/matrix_math.h"

#include <cmath>

namespace gl11 {

namespace {

const double PI = 3.14159265358979323846;

// Storage is column-major, so row 2 of column 3 is m[14]. Filling matrices through this keeps the
// formulas in written row and column order.
float& At(Mat4& matrix, int row, int column) {
    return matrix.m[column * 4 + row];
}

}  // namespace

Mat4 IdentityMatrix() {
    // The empty braces zero all sixteen elements, so only the diagonal needs setting.
    Mat4 result{};
    result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
    return result;
}

Mat4 Multiply(const Mat4& a, const Mat4& b) {
    // The product is built in a separate matrix because both operands are read until the last
    // element; Rotate relies on this when it assigns the product back to its own operand.
    Mat4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float* bColumn = &b.m[column * 4];
            result.m[column * 4 + row] = a.m[row] * bColumn[0] + a.m[4 + row] * bColumn[1] +
                                         a.m[8 + row] * bColumn[2] + a.m[12 + row] * bColumn[3];
        }
    }
    return result;
}

// Only the last column changes: m * T keeps the first three columns as they are.
void Translate(Mat4* matrix, float x, float y, float z) {
    float* m = matrix->m;
    for (int row = 0; row < 4; ++row) {
        // Working in place is sound because each row reads only its own old value in the last
        // column. With 2 in m[0], 0 in m[4], m[8] and m[12], and x = 3, m[12] becomes 6.
        m[12 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
}

void Scale(Mat4* matrix, float x, float y, float z) {
    float* m = matrix->m;
    for (int row = 0; row < 4; ++row) {
        m[row] *= x;
        m[4 + row] *= y;
        m[8 + row] *= z;
    }
}

void Rotate(Mat4* matrix, float angle, float x, float y, float z) {
    // The conversion runs in double, but the angle is narrowed to float before the sine and cosine
    // are taken.
    const double radians = static_cast<double>(angle) * PI / 180.0;
    float s = std::sin(static_cast<float>(radians));
    const float c = std::cos(static_cast<float>(radians));
    Mat4 rotation = IdentityMatrix();
    if (x == 0.0f && y == 0.0f && z != 0.0f) {
        // Turning about -z is turning about z by the opposite angle, which flips the sine and
        // keeps the cosine. Only the sign of z counts, so (0, 0, -5) acts as (0, 0, -1).
        s = z < 0.0f ? -s : s;
        At(rotation, 0, 0) = c;
        At(rotation, 1, 1) = c;
        At(rotation, 0, 1) = -s;
        At(rotation, 1, 0) = s;
    } else if (x == 0.0f && z == 0.0f && y != 0.0f) {
        s = y < 0.0f ? -s : s;
        At(rotation, 0, 0) = c;
        At(rotation, 2, 2) = c;
        At(rotation, 0, 2) = s;
        At(rotation, 2, 0) = -s;
    } else if (y == 0.0f && z == 0.0f && x != 0.0f) {
        s = x < 0.0f ? -s : s;
        At(rotation, 1, 1) = c;
        At(rotation, 2, 2) = c;
        At(rotation, 1, 2) = -s;
        At(rotation, 2, 1) = s;
    } else {
        // An all-zero axis and one with a NaN component both end up here. The negated comparison
        // below also catches a NaN length.
        const float length = std::sqrt(x * x + y * y + z * z);
        // No axis, no rotation: OpenGL leaves the result undefined; the matrix stays as it is.
        if (!(length > 0.0f) || std::isinf(length)) {
            return;
        }
        x /= length;
        y /= length;
        z /= length;
        const float oneMinusC = 1.0f - c;
        const float xs = x * s, ys = y * s, zs = z * s;
        // For 120 degrees about (1, 1, 1), c is -0.5, each product of components is 1/3 and zs is
        // 0.5. Up to rounding, element (0, 0) becomes 0 and element (1, 0) becomes 1, so the x
        // axis turns onto y.
        At(rotation, 0, 0) = oneMinusC * (x * x) + c;
        At(rotation, 0, 1) = oneMinusC * (x * y) - zs;
        At(rotation, 0, 2) = oneMinusC * (z * x) + ys;
        At(rotation, 1, 0) = oneMinusC * (x * y) + zs;
        At(rotation, 1, 1) = oneMinusC * (y * y) + c;
        At(rotation, 1, 2) = oneMinusC * (y * z) - xs;
        At(rotation, 2, 0) = oneMinusC * (z * x) - ys;
        At(rotation, 2, 1) = oneMinusC * (y * z) + xs;
        At(rotation, 2, 2) = oneMinusC * (z * z) + c;
    }
    *matrix = Multiply(*matrix, rotation);
}

bool PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, Mat4* result) {
    const double radians = fovy / 2 * PI / 180;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    // These three are the divisors below, so they are tested before any division.
    if (depth == 0 || sine == 0 || aspect == 0) {
        return false;
    }
    const double cotangent = std::cos(radians) / sine;
    Mat4 p = IdentityMatrix();
    At(p, 0, 0) = static_cast<float>(cotangent / aspect);
    At(p, 1, 1) = static_cast<float>(cotangent);
    // With zNear 1 and zFar 3 this is -2 and element (2, 3) is -3: z = -1 gives -1 / 1 = -1 and z
    // = -3 gives 3 / 3 = 1 after the division by w.
    At(p, 2, 2) = static_cast<float>(-(zFar + zNear) / depth);
    At(p, 3, 2) = -1.0f;
    At(p, 2, 3) = static_cast<float>(-2 * zNear * zFar / depth);
    // Clears the identity's 1, leaving w as exactly -z.
    At(p, 3, 3) = 0.0f;
    *result = p;
    return true;
}

void TransformVector4(const Mat4& matrix, const float in[4], float out[4]) {
    const float* m = matrix.m;
    for (int row = 0; row < 4; ++row) {
        // in and out must not overlap, since every row reads all of in after earlier rows have
        // been stored.
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
    }
}

void TransformVector3(const Mat4& matrix, const float in[3], float out[3]) {
    const float* m = matrix.m;
    for (int row = 0; row < 3; ++row) {
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2];
    }
}

// The inverse transpose is the cofactor matrix divided by the determinant.
void NormalMatrix(const Mat4& matrix, float out[9]) {
    const float* m = matrix.m;
    auto a = [m](int row, int column) { return m[column * 4 + row]; };
    float cofactor[3][3];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Taking the next two indices cyclically builds the cofactor's sign into the order of
            // the factors, so no separate sign is applied.
            const int r0 = (row + 1) % 3, r1 = (row + 2) % 3;
            const int c0 = (column + 1) % 3, c1 = (column + 2) % 3;
            cofactor[row][column] = a(r0, c0) * a(r1, c1) - a(r0, c1) * a(r1, c0);
        }
    }
    const float determinant =
        a(0, 0) * cofactor[0][0] + a(0, 1) * cofactor[0][1] + a(0, 2) * cofactor[0][2];
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A determinant that overflowed or is NaN also gives the identity. A scale of (2, 1,
            // 1) has cofactors 1, 2, 2 and determinant 2, giving 0.5, 1, 1; normals are not
            // brought to unit length here.
            out[column * 3 + row] = determinant != 0.0f && std::isfinite(determinant)
                                        ? cofactor[row][column] / determinant
                                        : (row == column ? 1.0f : 0.0f);
        }
    }
}

}  // namespace gl11
