// Matrix4's transposition, determinant and transposed inverse, element by element in the index
// reading of matrix4.h. Every named intermediate is a 32-bit float and sums run left to right
// as written.
#include "math/matrix4.h"

#include <utility>

// Swaps each element 4r+c above the diagonal with 4c+r below it, such as 1 with 4; elements 0, 5,
// 10 and 15 stay.
void Matrix4::Transpose() {
    std::swap(m[1], m[4]);
    std::swap(m[2], m[8]);
    std::swap(m[3], m[12]);
    std::swap(m[6], m[9]);
    std::swap(m[7], m[13]);
    std::swap(m[11], m[14]);
}

namespace {

// The cofactor expansion along the first row, shared by Determinant and InverseTranspose.
struct Cofactors {
    // The 2x2 minors of m[8] to m[15], shared by the cofactors of the first eight elements.
    float t0, t1, t2, t3, t4, t5;
    float c0, c1, c2, c3;
    float det;
};

Cofactors FirstRow(const float* m) {
    Cofactors k;
    k.t0 = m[8] * m[13] - m[12] * m[9];
    k.t1 = m[8] * m[14] - m[12] * m[10];
    k.t2 = m[9] * m[14] - m[13] * m[10];
    k.t3 = m[9] * m[15] - m[13] * m[11];
    k.t4 = m[10] * m[15] - m[14] * m[11];
    // Taken with its columns in reverse order, so its sign is flipped and the sums below add it
    // where the expansion subtracts.
    k.t5 = m[11] * m[12] - m[15] * m[8];
    k.c0 = m[5] * k.t4 - m[6] * k.t3 + m[7] * k.t2;
    k.c1 = -(m[4] * k.t4 + m[6] * k.t5 + m[7] * k.t1);
    k.c2 = m[4] * k.t3 + m[5] * k.t5 + m[7] * k.t0;
    k.c3 = -(m[4] * k.t2 - m[5] * k.t1 + m[6] * k.t0);
    k.det = m[0] * k.c0 + m[1] * k.c1 + m[2] * k.c2 + m[3] * k.c3;
    return k;
}

}  // namespace

float Matrix4::Determinant() const {
    return FirstRow(m).det;
}

// Divides the cofactors by the determinant in place, without the transposition a plain inverse
// would need. An identity with m[12] = 5 gets m[3] = -5.
void Matrix4::InverseTranspose() {
    const Cofactors k = FirstRow(m);
    // Only an exact zero ends here, before the division; a tiny determinant goes on and gives
    // large elements.
    if (k.det == 0.0f) {
        Identity();
        return;
    }
    const float r = 1.0f / k.det;
    // Results gather here because the later cofactors still read the old m.
    float c[16];
    c[0] = k.c0 * r;
    c[1] = k.c1 * r;
    c[2] = k.c2 * r;
    c[3] = k.c3 * r;
    c[4] = -(m[1] * k.t4 - m[2] * k.t3 + m[3] * k.t2) * r;
    c[5] = (m[0] * k.t4 + m[2] * k.t5 + m[3] * k.t1) * r;
    c[6] = -(m[0] * k.t3 + m[1] * k.t5 + m[3] * k.t0) * r;
    c[7] = (m[0] * k.t2 - m[1] * k.t1 + m[2] * k.t0) * r;
    // The matching minors of m[0] to m[7], for the last eight cofactors; u5 has its sign flipped
    // as t5 does.
    const float u0 = m[0] * m[5] - m[4] * m[1];
    const float u1 = m[0] * m[6] - m[4] * m[2];
    const float u2 = m[1] * m[6] - m[5] * m[2];
    const float u3 = m[1] * m[7] - m[5] * m[3];
    const float u4 = m[2] * m[7] - m[6] * m[3];
    const float u5 = m[3] * m[4] - m[7] * m[0];
    c[8] = (m[13] * u4 - m[14] * u3 + m[15] * u2) * r;
    c[9] = -(m[12] * u4 + m[14] * u5 + m[15] * u1) * r;
    c[10] = (m[12] * u3 + m[13] * u5 + m[15] * u0) * r;
    c[11] = -(m[12] * u2 - m[13] * u1 + m[14] * u0) * r;
    c[12] = -(m[9] * u4 - m[10] * u3 + m[11] * u2) * r;
    c[13] = (m[8] * u4 + m[10] * u5 + m[11] * u1) * r;
    c[14] = -(m[8] * u3 + m[9] * u5 + m[11] * u0) * r;
    c[15] = (m[8] * u2 - m[9] * u1 + m[10] * u0) * r;
    for (int i = 0; i < 16; ++i) {
        m[i] = c[i];
    }
}
