// Frames of the demonstration's scene and of 1, 100 and 1,000 cubes drawn by three engines on
// surfaceless EGL: over Mesa's own OpenGL 1.1 in a compatibility context (the reference), over
// the OpenGL 1.1 layer on Mesa's OpenGL ES 3, and the engine's build for core contexts in a 3.3
// core profile. Each engine lives in a module of its own (cubes_scene.h), loaded here with its
// symbols kept to itself. Ends with the ratios against the reference: layer / Mesa in real
// time, core / compatibility in process CPU time and in real time.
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
// Stands for the demonstration's scene where a count of cubes goes.
constexpr int kDemo = 0;

struct Module {
    CubesSetUpFunction setUp = nullptr;
    CubesFrameFunction frame = nullptr;
    CubesTearDownFunction tearDown = nullptr;
    DemoSceneSetUpFunction demoSetUp = nullptr;
    CubesFrameFunction demoFrame = nullptr;
    CubesTearDownFunction demoTearDown = nullptr;
};

template <typename Function>
void Find(void* handle, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(handle, name));
}

// The module beside this program; false, having said why, if it cannot be loaded.
bool Load(const char* name, Module* module) {
    const std::filesystem::path path =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cubes_bench: %s\n", dlerror());
        return false;
    }
    Find(handle, "CubesSetUp", &module->setUp);
    Find(handle, "CubesFrame", &module->frame);
    Find(handle, "CubesTearDown", &module->tearDown);
    Find(handle, "DemoSceneSetUp", &module->demoSetUp);
    Find(handle, "DemoSceneFrame", &module->demoFrame);
    Find(handle, "DemoSceneTearDown", &module->demoTearDown);
    if (module->setUp == nullptr || module->frame == nullptr || module->tearDown == nullptr ||
        module->demoSetUp == nullptr || module->demoFrame == nullptr ||
        module->demoTearDown == nullptr) {
        std::fprintf(stderr, "cubes_bench: %s lacks a scene's functions\n", name);
        return false;
    }
    return true;
}

void Frames(benchmark::State& state, EglTestSurface* surface, const Module* module, int count) {
    surface->MakeCurrent();
    const bool demo = count == kDemo;
    if (!(demo ? module->demoSetUp(kWidth, kHeight) : module->setUp(count, kWidth, kHeight))) {
        state.SkipWithError("the engine cannot draw in this context");
        return;
    }
    const CubesFrameFunction frame = demo ? module->demoFrame : module->frame;
    for (auto _ : state) {
        frame();
    }
    (demo ? module->demoTearDown : module->tearDown)();
}

std::string SceneName(int count) {
    return count == kDemo ? "Demo" : "Cubes" + std::to_string(count);
}

std::string SceneLabel(int count) {
    return count == kDemo ? "demonstration scene"
                          : std::to_string(count) + (count == 1 ? " cube" : " cubes");
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(&argc, &argv)) {
        return 1;
    }
    Module layer;
    Module mesa;
    Module core;
    if (!Load("cubes_scene_gl11.so", &layer) || !Load("cubes_scene_desktop.so", &mesa) ||
        !Load("cubes_scene_gl3.so", &core)) {
        return 1;
    }
    EglTestSurface es(GlFlavour::ES3, kWidth, kHeight);
    EglTestSurface desktop(GlFlavour::DESKTOP, kWidth, kHeight);
    EglTestSurface coreProfile(GlFlavour::CORE, kWidth, kHeight);
    std::vector<bench::Pair> layerPairs;
    std::vector<bench::Pair> corePairs;
    for (int count : {kDemo, kCounts[0], kCounts[1], kCounts[2]}) {
        // One name a scene and engine: the report keeps its figures by name.
        const std::string layerName = "LayerOnEs3" + SceneName(count);
        const std::string mesaName = "MesaGl11" + SceneName(count);
        const std::string coreName = "Gl3Core" + SceneName(count);
        // Real time, and CPU time of the whole process: llvmpipe rasterises on threads of
        // its own.
        benchmark::internal::Benchmark* all[] = {
            benchmark::RegisterBenchmark(layerName.c_str(), Frames, &es, &layer, count),
            benchmark::RegisterBenchmark(mesaName.c_str(), Frames, &desktop, &mesa, count),
            benchmark::RegisterBenchmark(coreName.c_str(), Frames, &coreProfile, &core, count)};
        for (auto* b : all) {
            b->MeasureProcessCPUTime()->UseRealTime()->MinTime(0.3)->Repetitions(9);
            b->ReportAggregatesOnly(true);
        }
        const std::string label = SceneLabel(count);
        layerPairs.push_back({label, layerName, mesaName});
        corePairs.push_back({label + ", core / compatibility, process CPU", coreName, mesaName,
                             bench::Statistic::MedianCpuTime});
        corePairs.push_back({label + ", core / compatibility, real time", coreName, mesaName,
                             bench::Statistic::MedianRealTime});
    }
    layerPairs.insert(layerPairs.end(), corePairs.begin(), corePairs.end());
    bench::RunAndReport(layerPairs, bench::Statistic::MedianRealTime);
    return 0;
}
