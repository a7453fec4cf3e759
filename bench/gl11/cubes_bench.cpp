// Frames of 1, 100 and 1,000 cubes drawn by the engine through the OpenGL 1.1 layer on Mesa's
// OpenGL ES 3, beside the same engine on Mesa's own OpenGL 1.1 (a compatibility context), both
// on surfaceless EGL. Each engine lives in a module of its own (cubes_scene.h), loaded here
// with its symbols kept to itself. Ends with the ratio layer / Mesa for each count.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/gl11/cubes_scene.h"
#include "bench/support/ratio_report.h"
#include "tests/support/egl_test_surface.h"

namespace {

// The host control of the demonstration's dialog at 96 DPI.
constexpr int kWidth = 750;
constexpr int kHeight = 559;
constexpr int kCounts[] = {1, 100, 1000};

struct Module {
    CubesSetUpFunction setUp = nullptr;
    CubesFrameFunction frame = nullptr;
    CubesTearDownFunction tearDown = nullptr;
};

// The module beside this program; false, having said why, if it cannot be loaded.
bool Load(const char* name, Module* module) {
    const std::filesystem::path path =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cubes_bench: %s\n", dlerror());
        return false;
    }
    module->setUp = reinterpret_cast<CubesSetUpFunction>(dlsym(handle, "CubesSetUp"));
    module->frame = reinterpret_cast<CubesFrameFunction>(dlsym(handle, "CubesFrame"));
    module->tearDown = reinterpret_cast<CubesTearDownFunction>(dlsym(handle, "CubesTearDown"));
    return module->setUp != nullptr && module->frame != nullptr && module->tearDown != nullptr;
}

void Frames(benchmark::State& state, EglTestSurface* surface, const Module* module, int count) {
    surface->MakeCurrent();
    if (!module->setUp(count, kWidth, kHeight)) {
        state.SkipWithError("the layer's context cannot be made");
        return;
    }
    for (auto _ : state) {
        module->frame();
    }
    module->tearDown();
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(&argc, &argv)) {
        return 1;
    }
    Module layer;
    Module mesa;
    if (!Load("cubes_scene_gl11.so", &layer) || !Load("cubes_scene_desktop.so", &mesa)) {
        return 1;
    }
    EglTestSurface es(GlFlavour::ES3, kWidth, kHeight);
    EglTestSurface desktop(GlFlavour::DESKTOP, kWidth, kHeight);
    std::vector<bench::Pair> pairs;
    for (int count : kCounts) {
        // One name a count: the report keeps its figures by name.
        const std::string layerName = "LayerOnEs3Cubes" + std::to_string(count);
        const std::string mesaName = "MesaGl11Cubes" + std::to_string(count);
        // Real time: llvmpipe rasterises on threads of its own.
        benchmark::internal::Benchmark* both[] = {
            benchmark::RegisterBenchmark(layerName.c_str(), Frames, &es, &layer, count),
            benchmark::RegisterBenchmark(mesaName.c_str(), Frames, &desktop, &mesa, count)};
        for (auto* b : both) {
            b->UseRealTime()->MinTime(0.3)->Repetitions(9)->ReportAggregatesOnly(true);
        }
        pairs.push_back(
            {std::to_string(count) + (count == 1 ? " cube" : " cubes"), layerName, mesaName});
    }
    bench::RunAndReport(pairs, bench::Statistic::MedianRealTime);
    return 0;
}
