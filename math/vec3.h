// Vec3: the engine's three-component vector of 32-bit floats.
// A plain value type: componentwise arithmetic, dot and cross products, length, normalisation
// and reflection. Every intermediate is a 32-bit float, rounded in the order written; nothing
// here knows about OpenGL. Defined inline: a call costs more than most of these operations.
#pragma once

#include <cmath>

class Vec3 {
public:
    float x;
    float y;
    float z;

    Vec3();

    void Set(float x, float y, float z);
    void Zero();

    Vec3 operator+(const Vec3& b) const;
    Vec3 operator-(const Vec3& b) const;
    Vec3 operator/(const Vec3& b) const;
    Vec3& operator+=(const Vec3& b);
    Vec3& operator-=(const Vec3& b);
    Vec3& operator*=(const Vec3& b);

    Vec3 operator+(const float& s) const;
    Vec3 operator-(const float& s) const;
    Vec3 operator*(const float& s) const;
    // Division by a scalar multiplies by the 32-bit reciprocal of s; s is not tested.
    Vec3 operator/(const float& s) const;
    Vec3& operator+=(const float& s);
    Vec3& operator-=(const float& s);
    Vec3& operator*=(const float& s);
    Vec3& operator/=(const float& s);

    void Scale(float s);
    // As the reciprocal division, but a zero divisor (of either sign) leaves the vector as it is.
    void Divide(float s);
    float Dot(const Vec3& b) const;
    Vec3 Cross(const Vec3& b) const;
    float Length() const;
    // Leaves the vector unchanged when its 32-bit length is 0.
    void Normalize();
    // a - 2 (a . n) n, with n not normalised first; works on its own copy of n.
    void Reflect(Vec3 n);
    // Linear interpolation: a (1 - t) + other t.
    void Blend(Vec3 other, float t);

    // Exact IEEE comparison: 0 equals -0, a NaN component is unequal even to itself.
    int operator==(const Vec3& b) const;
    int operator!=(const Vec3& b) const;
};

inline Vec3::Vec3() : x(0.0f), y(0.0f), z(0.0f) {}

inline void Vec3::Set(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
}

inline void Vec3::Zero() {
    Set(0.0f, 0.0f, 0.0f);
}

inline Vec3 Vec3::operator+(const Vec3& b) const {
    Vec3 r;
    r.Set(x + b.x, y + b.y, z + b.z);
    return r;
}

inline Vec3 Vec3::operator-(const Vec3& b) const {
    Vec3 r;
    r.Set(x - b.x, y - b.y, z - b.z);
    return r;
}

inline Vec3 Vec3::operator/(const Vec3& b) const {
    Vec3 r;
    r.Set(x / b.x, y / b.y, z / b.z);
    return r;
}

inline Vec3& Vec3::operator+=(const Vec3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

inline Vec3& Vec3::operator-=(const Vec3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

inline Vec3& Vec3::operator*=(const Vec3& b) {
    x *= b.x;
    y *= b.y;
    z *= b.z;
    return *this;
}

inline Vec3 Vec3::operator+(const float& s) const {
    Vec3 r;
    r.Set(x + s, y + s, z + s);
    return r;
}

inline Vec3 Vec3::operator-(const float& s) const {
    Vec3 r;
    r.Set(x - s, y - s, z - s);
    return r;
}

inline Vec3 Vec3::operator*(const float& s) const {
    Vec3 r;
    r.Set(x * s, y * s, z * s);
    return r;
}

inline Vec3 Vec3::operator/(const float& s) const {
    Vec3 r = *this;
    r /= s;
    return r;
}

inline Vec3& Vec3::operator+=(const float& s) {
    x += s;
    y += s;
    z += s;
    return *this;
}

inline Vec3& Vec3::operator-=(const float& s) {
    x -= s;
    y -= s;
    z -= s;
    return *this;
}

inline Vec3& Vec3::operator*=(const float& s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

inline Vec3& Vec3::operator/=(const float& s) {
    // The product with the rounded reciprocal, not the true quotient: it can differ in the
    // last place, and a zero s gives an infinite r.
    const float r = 1.0f / s;
    x *= r;
    y *= r;
    z *= r;
    return *this;
}

inline void Vec3::Scale(float s) {
    *this *= s;
}

inline void Vec3::Divide(float s) {
    if (s == 0.0f) {
        return;
    }
    *this /= s;
}

inline float Vec3::Dot(const Vec3& b) const {
    return x * b.x + y * b.y + z * b.z;
}

inline Vec3 Vec3::Cross(const Vec3& b) const {
    Vec3 r;
    r.Set(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    return r;
}

inline float Vec3::Length() const {
    const float q = x * x + y * y + z * z;
    return std::sqrt(q);
}

inline void Vec3::Normalize() {
    const float l = Length();
    if (l == 0.0f) {
        return;
    }
    const float r = 1.0f / l;
    x *= r;
    y *= r;
    z *= r;
}

inline void Vec3::Reflect(Vec3 n) {
    const float d = Dot(n);
    const float k = 2.0f * d;
    n *= k;
    *this -= n;
}

inline void Vec3::Blend(Vec3 other, float t) {
    const float u = 1.0f - t;
    other *= t;
    *this *= u;
    *this += other;
}

inline int Vec3::operator==(const Vec3& b) const {
    return (x == b.x && y == b.y && z == b.z) ? 1 : 0;
}

inline int Vec3::operator!=(const Vec3& b) const {
    return (*this == b) ? 0 : 1;
}
