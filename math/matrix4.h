// Matrix4: a four-by-four transformation as sixteen 32-bit floats.
//
// Storage is OpenGL's element order: element 4j + i is row i, column j, so a translation sits
// in elements 12, 13 and 14, and a matrix read with glGetFloatv goes back to glLoadMatrixf
// unchanged. Example: glTranslatef(1, 2, 3) reads back as
//     1 0 0 0  0 1 0 0  0 0 1 0  1 2 3 1
// The arithmetic below is written by element index and reads element 4i + j as row i,
// column j: a * b is then the ordinary product a x b, and a * v takes its translation from
// elements 3, 7 and 11. In OpenGL's reading the same formulas give b x a and transform by the
// transpose. Nothing here knows about OpenGL.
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
