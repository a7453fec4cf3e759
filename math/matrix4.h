// Matrix4: a four-by-four transformation as sixteen 32-bit floats.
//
// Storage is OpenGL's element order: element 4j + i is row i, column j, so a translation sits
// in elements 12, 13 and 14, and a matrix read with glGetFloatv goes back to glLoadMatrixf
// unchanged. Example: glTranslatef(1, 2, 3) reads back as
//     1 0 0 0  0 1 0 0  0 0 1 0  1 2 3 1
// The arithmetic below is written by element index and reads element 4i + j as row i,
// column j: a * b is then the ordinary product a x b, and a * v takes its translation from
// elements 3, 7 and 11. In OpenGL's reading the same formulas give b x a and transform by the
// transpose. Nothing here knows about OpenGL. The short operations are defined inline below;
// the determinant and the transposed inverse live in matrix4.cpp.
#pragma once

#include "math/vec3.h"

class Matrix4 {
public:
    float m[16];

    // All sixteen elements 0: construction does not give the identity.
    Matrix4();

    void Zero();
    void Identity();
    void Transpose();
    float Determinant() const;
    // Replaces the matrix by the transpose of its inverse, or by the identity when the
    // determinant is exactly 0 (no tolerance).
    void InverseTranspose();

    // a becomes a x b, computed from the old values first so that b may be a itself.
    void operator*=(const Matrix4& b);
    Matrix4 operator*(const Matrix4& b) const;
    // Elements 12 to 15 are not read; there is no division by a fourth coordinate.
    Vec3 operator*(const Vec3& v) const;
};

inline Matrix4::Matrix4() {
    Zero();
}

inline void Matrix4::Zero() {
    for (float& e : m) {
        e = 0.0f;
    }
}

inline void Matrix4::Identity() {
    Zero();
    m[0] = 1.0f;
    m[5] = 1.0f;
    m[10] = 1.0f;
    m[15] = 1.0f;
}

inline void Matrix4::operator*=(const Matrix4& b) {
    *this = *this * b;
}

// Each element sums its four products left to right. The sums go to a local array first:
// the compiler then knows no store can change an operand, and may compute four at a time.
inline Matrix4 Matrix4::operator*(const Matrix4& b) const {
    float p[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            p[4 * i + j] = m[4 * i] * b.m[j] + m[4 * i + 1] * b.m[4 + j] +
                           m[4 * i + 2] * b.m[8 + j] + m[4 * i + 3] * b.m[12 + j];
        }
    }
    Matrix4 r;
    for (int k = 0; k < 16; ++k) {
        r.m[k] = p[k];
    }
    return r;
}

inline Vec3 Matrix4::operator*(const Vec3& v) const {
    Vec3 r;
    r.Set(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
          m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]);
    return r;
}
