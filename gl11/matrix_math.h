// The layer's 4x4 float matrices: sixteen floats in OpenGL's column-major order (translation
// in elements 12 to 14), and the products and transformations OpenGL 1.1 and GLU define on
// them. Every operation rounds each product and sum to float in a fixed order.
#pragma once

namespace gl11 {

struct Mat4 {
    float m[16];
};

Mat4 IdentityMatrix();
// a * b: each element summed over k = 0..3 from left to right.
Mat4 Multiply(const Mat4& a, const Mat4& b);
// matrix * T(x, y, z), matrix * S(x, y, z), matrix * R(angle in degrees about x, y, z).
void Translate(Mat4* matrix, float x, float y, float z);
void Scale(Mat4* matrix, float x, float y, float z);
void Rotate(Mat4* matrix, float angle, float x, float y, float z);
// The matrix gluPerspective multiplies by, built in double and rounded to float. Returns
// false, leaving *result alone, where GLU makes no change: aspect 0, zNear equal to zFar or a
// field of view whose sine is 0.
bool PerspectiveMatrix(double fovy, double aspect, double zNear, double zFar, Mat4* result);

// matrix * (x, y, z, w).
void TransformVector4(const Mat4& matrix, const float in[4], float out[4]);
// The upper-left 3x3 of matrix times (x, y, z).
void TransformVector3(const Mat4& matrix, const float in[3], float out[3]);
// The inverse transpose of the upper-left 3x3, which takes normals to eye coordinates, in
// column-major order. A singular matrix gives the identity, so normals pass unchanged.
void NormalMatrix(const Mat4& matrix, float out[9]);

}  // namespace gl11
