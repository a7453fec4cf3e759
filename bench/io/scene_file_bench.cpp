// Save and Load of a scene with 100,000 cameras and 100,000 lights, each beside the plain
// way: an fprintf loop with the file's formats, and the fscanf reader the tests measure
// Load against. Files go to the temporary directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/ratio_report.h"
#include "scene/scene.h"
#include "tests/io/reference_load.h"

namespace {

const unsigned COUNT = 100000;

// The process id in the name keeps two runs at the same time from writing to each other's files.
std::string BenchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("vestrimo-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// Built on the first call and shared by all the benchmarks after that. Callers fetch it before
// their timed loop, so filling it is never measured.
Scene& BigScene() {
    static Scene scene;
    if (scene.cameras == nullptr) {
        // A fixed seed: each run of the program saves and loads the same figures.
        std::mt19937 rng(1);
        auto value = [&] {
            // Whole numbers from -100000 to 100000 over 997, so about -100.3 to 100.3, mostly with
            // more than three decimals, which %.3f has to round. The cast to int comes before the
            // subtraction because the generator's type is unsigned and would wrap below zero.
            return static_cast<float>(static_cast<int>(rng() % 200001) - 100000) / 997.0f;
        };
        scene.Alloc(COUNT, COUNT, 0);
        for (unsigned i = 0; i < COUNT; ++i) {
            scene.cameras[i].SetPlacement(value(), value(), value(), value(), value(), value());
            Light& l = scene.lights[i];
            // Cycles through 0 to 7. The colours and the enabled flag are not set here and keep
            // what Alloc gives them.
            l.index = static_cast<int>(i % 8);
            for (float* v : {l.position, l.direction, l.attenuation}) {
                v[0] = value();
                v[1] = value();
                v[2] = value();
            }
            l.spot[0] = value();
            l.spot[1] = value();
        }
    }
    return scene;
}

// The plain writer: one fprintf per line, no checks.
int FprintfSave(const Scene& s, const char* fileName) {
    std::FILE* f = std::fopen(fileName, "w");
    if (f == nullptr) {
        return 0;
    }
    std::fprintf(f, "<Cameras> %d </Cameras>\n", static_cast<int>(s.cameraCount));
    for (unsigned i = 0; i < s.cameraCount; ++i) {
        const Camera& c = s.cameras[i];
        std::fprintf(f, "<Cam>%.3f, %.3f, %.3f - %.3f, %.3f, %.3f</Cam>\n", c.position.x,
                     c.position.y, c.position.z, c.roll, c.pitch, c.yaw);
    }
    std::fprintf(f, "<Lights> %d </Lights>\n", static_cast<int>(s.lightCount));
    for (unsigned i = 0; i < s.lightCount; ++i) {
        const Light& l = s.lights[i];
        std::fprintf(f, "<Light>\n<Position>%.3f, %.3f, %.3f</Position>\n", l.position[0],
                     l.position[1], l.position[2]);
        std::fprintf(f, "<Index>%d</Index>\n", l.index);
        std::fprintf(f, "<Enabled>%d</Enabled>\n", l.enabled);
        std::fprintf(f, "<Direction>%.3f, %.3f, %.3f</Direction>\n", l.direction[0], l.direction[1],
                     l.direction[2]);
        std::fprintf(f, "<Specular>%.3f, %.3f, %.3f, %.3f</Specular>\n", l.specular[0],
                     l.specular[1], l.specular[2], l.specular[3]);
        std::fprintf(f, "<Diffuse>%.3f, %.3f, %.3f, %.3f</Diffuse>\n", l.diffuse[0], l.diffuse[1],
                     l.diffuse[2], l.diffuse[3]);
        std::fprintf(f, "<Ambient>%.3f, %.3f, %.3f, %.3f</Ambient>\n", l.ambient[0], l.ambient[1],
                     l.ambient[2], l.ambient[3]);
        // The last two figures are constants. They must stay doubles, as %.3f would misread an
        // integer 0.
        std::fprintf(f, "<Spot>%.3f, %.3f, %.3f, %.3f</Spot>\n", l.spot[0], l.spot[1], 0.0, 0.0);
        std::fprintf(f, "<Attenuation>%.3f, %.3f, %.3f</Attenuation>\n", l.attenuation[0],
                     l.attenuation[1], l.attenuation[2]);
    }
    std::fclose(f);
    return 1;
}

void BM_Save(benchmark::State& state) {
    Scene& scene = BigScene();
    const std::string path = BenchFile("save.txt");
    for (auto _ : state) {
        // Every iteration writes the same path again, so the file does not grow and one removal at
        // the end is enough.
        benchmark::DoNotOptimize(scene.Save(path.c_str()));
    }
    std::filesystem::remove(path);
}

void BM_SaveFprintf(benchmark::State& state) {
    Scene& scene = BigScene();
    const std::string path = BenchFile("fprintf.txt");
    for (auto _ : state) {
        benchmark::DoNotOptimize(FprintfSave(scene, path.c_str()));
    }
    std::filesystem::remove(path);
}

// Times either reader on the same input: the file is written by Save before the loop, for both.
// Each iteration loads into a new Scene, whose construction and Release are inside the timed part
// and weigh on both alike.
void LoadWith(benchmark::State& state, int (*load)(Scene&, const char*)) {
    const std::string path = BenchFile("load.txt");
    BigScene().Save(path.c_str());
    for (auto _ : state) {
        Scene scene;
        benchmark::DoNotOptimize(load(scene, path.c_str()));
        scene.Release();
    }
    std::filesystem::remove(path);
}

void BM_Load(benchmark::State& state) {
    // Load is a member function, so a lambda without captures adapts it to the plain function
    // pointer LoadWith takes; ReferenceLoad already has that shape.
    LoadWith(state, [](Scene& s, const char* name) { return s.Load(name); });
}

void BM_LoadFscanf(benchmark::State& state) {
    LoadWith(state, ReferenceLoad);
}

// One iteration handles 200,000 objects, hence milliseconds as the unit and a longer minimum time
// to gather enough iterations.
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveFprintf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadFscanf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(&argc, &argv)) {
        return 1;
    }
    // In each entry the label comes first, then the scene's own method, then the plain way it is
    // measured against; the names must match the registered functions.
    bench::RunAndReport(
        {{"Save", "BM_Save", "BM_SaveFprintf"}, {"Load", "BM_Load", "BM_LoadFscanf"}},
        bench::Statistic::MedianRealTime);
    return 0;
}
