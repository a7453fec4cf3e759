// Double-precision and exact integer references for the Matrix4 checks. They share nothing
// with the engine's cofactor scheme: Gauss-Jordan elimination, the permutation expansion and
// plain 3 x 3 minors. Element 4i + j is row i, column j, as in the engine's arithmetic.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "math/matrix4.h"

using Matrix4d = std::array<double, 16>;

inline Matrix4d ToDouble(const Matrix4& a) {
    Matrix4d d;
    for (int k = 0; k < 16; ++k) {
        d[k] = a.m[k];
    }
    return d;
}

// Gauss-Jordan with partial pivoting; false for a singular matrix.
inline bool InvertDouble(const Matrix4& a, Matrix4d& inverse) {
    double w[4][8];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            w[i][j] = a.m[4 * i + j];
            w[i][4 + j] = (i == j) ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int i = col + 1; i < 4; ++i) {
            if (std::fabs(w[i][col]) > std::fabs(w[pivot][col])) {
                pivot = i;
            }
        }
        if (w[pivot][col] == 0.0) {
            return false;
        }
        std::swap(w[pivot], w[col]);
        const double p = w[col][col];
        for (double& e : w[col]) {
            e /= p;
        }
        for (int i = 0; i < 4; ++i) {
            if (i != col) {
                const double f = w[i][col];
                for (int j = 0; j < 8; ++j) {
                    w[i][j] -= f * w[col][j];
                }
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            inverse[4 * i + j] = w[i][4 + j];
        }
    }
    return true;
}

inline double InfinityNorm(const Matrix4d& a) {
    double norm = 0.0;
    for (int i = 0; i < 4; ++i) {
        double row = 0.0;
        for (int j = 0; j < 4; ++j) {
            row += std::fabs(a[4 * i + j]);
        }
        norm = std::max(norm, row);
    }
    return norm;
}

// The condition number in the infinity norm; infinite for a singular matrix.
inline double ConditionNumber(const Matrix4& a) {
    Matrix4d inverse;
    if (!InvertDouble(a, inverse)) {
        return std::numeric_limits<double>::infinity();
    }
    return InfinityNorm(ToDouble(a)) * InfinityNorm(inverse);
}

// Exact determinant of an integer-valued matrix by the sum over all 24 permutations.
inline std::int64_t ExactDeterminant(const Matrix4& a) {
    std::array<int, 4> p = {0, 1, 2, 3};
    std::int64_t det = 0;
    do {
        int inversions = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                inversions += (p[i] > p[j]) ? 1 : 0;
            }
        }
        std::int64_t term = (inversions % 2 == 0) ? 1 : -1;
        for (int i = 0; i < 4; ++i) {
            term *= static_cast<std::int64_t>(a.m[4 * i + p[i]]);
        }
        det += term;
    } while (std::next_permutation(p.begin(), p.end()));
    return det;
}

// Exact signed cofactor of element 4i + j of an integer-valued matrix.
inline std::int64_t ExactCofactor(const Matrix4& a, int i, int j) {
    std::int64_t minor[3][3];
    for (int r = 0, mr = 0; r < 4; ++r) {
        if (r == i) {
            continue;
        }
        for (int c = 0, mc = 0; c < 4; ++c) {
            if (c != j) {
                minor[mr][mc++] = static_cast<std::int64_t>(a.m[4 * r + c]);
            }
        }
        ++mr;
    }
    const std::int64_t det3 =
        minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
        minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
        minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
    return ((i + j) % 2 == 0) ? det3 : -det3;
}

// The sum of the magnitudes of the 24 terms of the determinant: the scale of its rounding.
inline double DeterminantMagnitude(const Matrix4& a) {
    std::array<int, 4> p = {0, 1, 2, 3};
    double sum = 0.0;
    do {
        double term = 1.0;
        for (int i = 0; i < 4; ++i) {
            term *= std::fabs(static_cast<double>(a.m[4 * i + p[i]]));
        }
        sum += term;
    } while (std::next_permutation(p.begin(), p.end()));
    return sum;
}
