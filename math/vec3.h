/// @file
/// @brief Vec3, the engine's three-component vector of 32-bit floats; defined inline.
#pragma once

#include <cmath>

#include "vestrimo_api.h"

/// @brief A vector of three 32-bit floats, a plain value type.
///
/// Every intermediate is a 32-bit float, rounded in the order written. In-place operators
/// return the left operand; the others leave both operands unchanged.
class VESTRIMO_API Vec3 {
public:
    /// @brief The x component.
    float x;
    /// @brief The y component.
    float y;
    /// @brief The z component.
    float z;

    /// @brief The zero vector.
    Vec3();

    /// @brief Sets the three components.
    void Set(float x, float y, float z);
    /// @brief Sets every component to 0.
    void Zero();

    /// @name Componentwise arithmetic with another vector
    /// @{

    /// @brief Each component of this vector with the same component of @p b.
    Vec3 operator+(const Vec3& b) const;
    Vec3 operator-(const Vec3& b) const;
    Vec3 operator/(const Vec3& b) const;
    Vec3& operator+=(const Vec3& b);
    Vec3& operator-=(const Vec3& b);
    Vec3& operator*=(const Vec3& b);
    /// @}

    /// @name Arithmetic with a scalar
    /// @{

    /// @brief Each component with @p s. Division multiplies by the 32-bit reciprocal of @p s,
    /// which is not tested: a zero @p s gives infinities or NaNs.
    Vec3 operator+(const float& s) const;
    Vec3 operator-(const float& s) const;
    Vec3 operator*(const float& s) const;
    Vec3 operator/(const float& s) const;
    Vec3& operator+=(const float& s);
    Vec3& operator-=(const float& s);
    Vec3& operator*=(const float& s);
    Vec3& operator/=(const float& s);
    /// @}

    /// @brief Multiplies every component by @p s.
    void Scale(float s);
    /// @brief Divides by @p s as operator/=(), but leaves the vector as it is when @p s is 0.
    void Divide(float s);
    /// @brief The dot product with @p b.
    float Dot(const Vec3& b) const;
    /// @brief The cross product, this vector x @p b.
    Vec3 Cross(const Vec3& b) const;
    /// @brief The Euclidean length.
    float Length() const;
    /// @brief Scales the vector to length 1; a vector of length 0 stays as it is.
    void Normalize();
    /// @brief Reflects the vector: a - 2 (a . n) n, with @p n used as given, not normalised.
    void Reflect(Vec3 n);
    /// @brief Linear interpolation towards @p other: a (1 - t) + other t.
    void Blend(Vec3 other, float t);

    /// @name Exact comparison
    /// @{

    /// @brief 1 or 0 by IEEE comparison of each component: 0 equals -0, a NaN equals nothing.
    int operator==(const Vec3& b) const;
    int operator!=(const Vec3& b) const;
    /// @}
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
