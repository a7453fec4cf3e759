// Seeded random inputs for the math property checks. Values are built from mt19937's raw
// output (whose sequence the standard fixes), so every platform sees the same cases.
#pragma once

#include <cstdint>
#include <random>

#include "math/matrix4.h"
#include "math/vec3.h"

class RandomInputs {
public:
    explicit RandomInputs(std::uint32_t seed) : rng(seed) {}

    // Uniform in [lo, hi), 24 random bits, so the value is exact before scaling.
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * (static_cast<float>(rng() >> 8) * 0x1p-24f);
    }

    // Uniform in [lo, hi].
    int Integer(int lo, int hi) {
        return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
    }

    Matrix4 Matrix(float range) {
        Matrix4 a;
        for (float& e : a.m) {
            e = Uniform(-range, range);
        }
        return a;
    }

    Matrix4 IntegerMatrix(int range) {
        Matrix4 a;
        for (float& e : a.m) {
            e = static_cast<float>(Integer(-range, range));
        }
        return a;
    }

    Vec3 Vector(float range) {
        // One component per statement: argument evaluation order differs between compilers.
        Vec3 v;
        v.x = Uniform(-range, range);
        v.y = Uniform(-range, range);
        v.z = Uniform(-range, range);
        return v;
    }

private:
    std::mt19937 rng;
};
