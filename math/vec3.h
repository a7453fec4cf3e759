// Vec3: the engine's three-component vector of 32-bit floats.
// A plain value type: componentwise arithmetic, dot and cross products, length, normalisation
// and reflection. Every intermediate is a 32-bit float; nothing here knows about OpenGL.
#pragma once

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
