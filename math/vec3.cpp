// Vec3 arithmetic. Each step rounds to a 32-bit float, in the order written.
#include "math/vec3.h"

#include <cmath>

// Three-float vector arithmetic, with no state beyond the components. The value-returning
// operators mostly fill a fresh vector through Set, while the in-place ones change this vector and
// return it for chaining. Scale, Divide, Reflect and Blend are built on the in-place operators, so
// a change to their rounding carries into these too.
Vec3::Vec3() : x(0.0f), y(0.0f), z(0.0f) {}

void Vec3::Set(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
}

void Vec3::Zero() {
    Set(0.0f, 0.0f, 0.0f);
}

Vec3 Vec3::operator+(const Vec3& b) const {
    Vec3 r;
    r.Set(x + b.x, y + b.y, z + b.z);
    return r;
}

Vec3 Vec3::operator-(const Vec3& b) const {
    Vec3 r;
    r.Set(x - b.x, y - b.y, z - b.z);
    return r;
}

Vec3 Vec3::operator/(const Vec3& b) const {
    Vec3 r;
    r.Set(x / b.x, y / b.y, z / b.z);
    return r;
}

Vec3& Vec3::operator+=(const Vec3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

Vec3& Vec3::operator-=(const Vec3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

Vec3& Vec3::operator*=(const Vec3& b) {
    x *= b.x;
    y *= b.y;
    z *= b.z;
    return *this;
}

Vec3 Vec3::operator+(const float& s) const {
    Vec3 r;
    r.Set(x + s, y + s, z + s);
    return r;
}

Vec3 Vec3::operator-(const float& s) const {
    Vec3 r;
    r.Set(x - s, y - s, z - s);
    return r;
}

Vec3 Vec3::operator*(const float& s) const {
    Vec3 r;
    r.Set(x * s, y * s, z * s);
    return r;
}

Vec3 Vec3::operator/(const float& s) const {
    Vec3 r = *this;
    r /= s;
    return r;
}

Vec3& Vec3::operator+=(const float& s) {
    x += s;
    y += s;
    z += s;
    return *this;
}

Vec3& Vec3::operator-=(const float& s) {
    x -= s;
    y -= s;
    z -= s;
    return *this;
}

Vec3& Vec3::operator*=(const float& s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

Vec3& Vec3::operator/=(const float& s) {
    // The product with the rounded reciprocal, not the true quotient: it can differ in the
    // last place, and a zero s gives an infinite r.
    const float r = 1.0f / s;
    // r is fixed before x changes, so s may refer to this vector's own x: (2, 4, 8) becomes (1, 2,
    // 4).
    x *= r;
    y *= r;
    z *= r;
    return *this;
}

void Vec3::Scale(float s) {
    *this *= s;
}

void Vec3::Divide(float s) {
    // Negative zero also compares equal to 0 and returns here; a NaN does not.
    if (s == 0.0f) {
        return;
    }
    *this /= s;
}

float Vec3::Dot(const Vec3& b) const {
    return x * b.x + y * b.y + z * b.z;
}

Vec3 Vec3::Cross(const Vec3& b) const {
    Vec3 r;
    r.Set(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    return r;
}

float Vec3::Length() const {
    // Squares of components near 1e20 overflow to infinity, and those near 1e-23 underflow to 0,
    // which Normalize takes for a zero vector.
    const float q = x * x + y * y + z * z;
    return std::sqrt(q);
}

void Vec3::Normalize() {
    const float l = Length();
    if (l == 0.0f) {
        return;
    }
    const float r = 1.0f / l;
    x *= r;
    y *= r;
    z *= r;
}

// n is a copy, so scaling it spares the caller's vector. (1, -1, 0) with n (0, 1, 0) gives d = -1,
// k = -2 and the result (1, 1, 0).
void Vec3::Reflect(Vec3 n) {
    const float d = Dot(n);
    const float k = 2.0f * d;
    n *= k;
    *this -= n;
}

// t is not clamped, so values outside 0 to 1 extrapolate. With t = 0.25, 4 towards 8 gives 3 + 2 =
// 5.
void Vec3::Blend(Vec3 other, float t) {
    const float u = 1.0f - t;
    other *= t;
    *this *= u;
    *this += other;
}

int Vec3::operator==(const Vec3& b) const {
    return (x == b.x && y == b.y && z == b.z) ? 1 : 0;
}

int Vec3::operator!=(const Vec3& b) const {
    return (*this == b) ? 0 : 1;
}
