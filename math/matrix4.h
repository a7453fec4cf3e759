/// @file
/// @brief Matrix4, a four-by-four transformation as sixteen 32-bit floats in OpenGL's order.
#pragma once

#include "math/vec3.h"
#include "vestrimo_api.h"

/// @brief A four-by-four matrix of 32-bit floats, stored in OpenGL's element order.
///
/// Element 4j + i is row i, column j of OpenGL's matrix, so a translation sits in elements
/// 12, 13 and 14, and what glGetFloatv reads goes to glLoadMatrixf unchanged.
/// glTranslatef(1, 2, 3) reads back as `1 0 0 0  0 1 0 0  0 0 1 0  1 2 3 1`.
/// The arithmetic reads the same array the other way round, element 4i + j as row i,
/// column j: see @ref conventions "Conventions".
class VESTRIMO_API Matrix4 {
public:
    /// @brief The sixteen elements in OpenGL's order.
    float m[16];

    /// @brief All sixteen elements 0: not the identity.
    Matrix4();

    /// @brief Sets every element to 0.
    void Zero();
    /// @brief Sets the identity.
    void Identity();
    /// @brief Transposes the matrix in place.
    void Transpose();
    /// @brief The determinant.
    float Determinant() const;
    /// @brief Replaces the matrix by the transpose of its inverse, or by the identity when
    /// the determinant is exactly 0.
    void InverseTranspose();

    /// @brief This matrix becomes this x @p b (in the arithmetic's reading); @p b may be this
    /// matrix itself.
    void operator*=(const Matrix4& b);
    /// @brief The product this x @p b (in the arithmetic's reading).
    Matrix4 operator*(const Matrix4& b) const;
    /// @brief @p v moved as a point: elements 0 to 2, 4 to 6 and 8 to 10 turn it, elements 3, 7
    /// and 11 move it; elements 12 to 15 are not read and nothing is divided by w.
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
