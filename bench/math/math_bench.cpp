// Times Vec3 and Matrix4 beside glm's equivalents on the same pre-generated random inputs,
// and ends with the ratio ours / glm for each pair (fastest repetition of each). glm reads the
// floats column by column, so its product is B * A and its transform of the same floats is the row
// vector times A.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "bench/support/ratio_report.h"
#include "math/matrix4.h"
#include "math/vec3.h"

namespace {

// A power of two, so the index wraps with a mask; small enough to stay in cache.
constexpr std::size_t kCount = 4096;

struct Inputs {
    std::vector<Matrix4> a, b;
    std::vector<Vec3> v, w;
    std::vector<glm::mat4> ga, gb, gaTransposed;
    std::vector<glm::vec3> gv, gw;
};

const Inputs& Data() {
    static const Inputs data = [] {
        std::mt19937 rng(2024);
        auto uniform = [&rng](float range) {
            return range * (static_cast<float>(rng() >> 8) * 0x1p-23f - 1.0f);
        };
        Inputs d;
        for (std::size_t i = 0; i < kCount; ++i) {
            Matrix4 a, b;
            for (int k = 0; k < 16; ++k) {
                a.m[k] = uniform(4.0f);
                b.m[k] = uniform(4.0f);
            }
            // One component at a time: the order in which arguments are evaluated is open.
            Vec3 v, w;
            for (float* e : {&v.x, &v.y, &v.z, &w.x, &w.y, &w.z}) {
                *e = uniform(10.0f);
            }
            d.a.push_back(a);
            d.b.push_back(b);
            d.v.push_back(v);
            d.w.push_back(w);
            d.ga.push_back(glm::make_mat4(a.m));
            d.gb.push_back(glm::make_mat4(b.m));
            d.gaTransposed.push_back(glm::transpose(glm::make_mat4(a.m)));
            d.gv.emplace_back(v.x, v.y, v.z);
            d.gw.emplace_back(w.x, w.y, w.z);
        }
        return d;
    }();
    return data;
}

// Keeps a vector's three components without taking its address: a vector whose address
// escapes is copied through memory, which would time the harness rather than the operation.
template <class V>
void Keep(V& v) {
    benchmark::DoNotOptimize(v.x);
    benchmark::DoNotOptimize(v.y);
    benchmark::DoNotOptimize(v.z);
}

std::size_t Next(std::size_t i) {
    return (i + 1) & (kCount - 1);
}

void Product_Ours(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        Matrix4 r = d.a[i] * d.b[i];
        benchmark::DoNotOptimize(r);
        i = Next(i);
    }
}

void Product_Glm(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        glm::mat4 r = d.gb[i] * d.ga[i];
        benchmark::DoNotOptimize(r);
        i = Next(i);
    }
}

void Transform_Ours(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 r = d.a[i] * d.v[i];
        Keep(r);
        i = Next(i);
    }
}

// The same sixteen floats: a row vector times the matrix gives our result.
void Transform_Glm(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        glm::vec3 r = glm::vec3(glm::vec4(d.gv[i], 1.0f) * d.ga[i]);
        Keep(r);
        i = Next(i);
    }
}

// glm's usual form, on the matrices stored transposed beforehand: its columns then load as
// vectors, a layout our element order does not have.
void Transform_GlmTransposedData(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        glm::vec3 r = glm::vec3(d.gaTransposed[i] * glm::vec4(d.gv[i], 1.0f));
        Keep(r);
        i = Next(i);
    }
}

void InverseTranspose_Ours(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        Matrix4 r = d.a[i];
        r.InverseTranspose();
        benchmark::DoNotOptimize(r);
        i = Next(i);
    }
}

void InverseTranspose_Glm(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        glm::mat4 r = glm::inverseTranspose(d.ga[i]);
        benchmark::DoNotOptimize(r);
        i = Next(i);
    }
}

void Determinant_Ours(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        float r = d.a[i].Determinant();
        benchmark::DoNotOptimize(r);
        i = Next(i);
    }
}

void Determinant_Glm(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        float r = glm::determinant(d.ga[i]);
        benchmark::DoNotOptimize(r);
        i = Next(i);
    }
}

void Normalize_Ours(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 r = d.v[i];
        r.Normalize();
        Keep(r);
        i = Next(i);
    }
}

void Normalize_Glm(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        glm::vec3 r = glm::normalize(d.gv[i]);
        Keep(r);
        i = Next(i);
    }
}

void Cross_Ours(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        Vec3 r = d.v[i].Cross(d.w[i]);
        Keep(r);
        i = Next(i);
    }
}

void Cross_Glm(benchmark::State& state) {
    const Inputs& d = Data();
    std::size_t i = 0;
    for (auto _ : state) {
        glm::vec3 r = glm::cross(d.gv[i], d.gw[i]);
        Keep(r);
        i = Next(i);
    }
}

BENCHMARK(Product_Ours);
BENCHMARK(Product_Glm);
BENCHMARK(Transform_Ours);
BENCHMARK(Transform_Glm);
BENCHMARK(Transform_GlmTransposedData);
BENCHMARK(InverseTranspose_Ours);
BENCHMARK(InverseTranspose_Glm);
BENCHMARK(Determinant_Ours);
BENCHMARK(Determinant_Glm);
BENCHMARK(Normalize_Ours);
BENCHMARK(Normalize_Glm);
BENCHMARK(Cross_Ours);
BENCHMARK(Cross_Glm);

}  // namespace

// Repeated runs unless the command line says otherwise (later flags win).
int main(int argc, char** argv) {
    if (!bench::Initialize(&argc, &argv,
                           {"--benchmark_repetitions=30", "--benchmark_min_time=0.02"})) {
        return 1;
    }
    std::vector<bench::Pair> pairs;
    for (const char* op :
         {"Product", "Transform", "InverseTranspose", "Determinant", "Normalize", "Cross"}) {
        pairs.push_back({op, std::string(op) + "_Ours", std::string(op) + "_Glm"});
    }
    pairs.push_back(
        {"Transform (glm on transposed data)", "Transform_Ours", "Transform_GlmTransposedData"});
    bench::RunAndReport(pairs, bench::Statistic::FastestCpuTime);
    return 0;
}
