// libFuzzer target for Scene::Load. Each input is written to a file and loaded by Load and by
// the fscanf reference, into a new scene and into one that already holds arrays; the two must
// agree field by field. Every loaded scene is then updated and rendered, whatever its values,
// with its OpenGL calls recorded: each light must name GL_LIGHT0 + index. (No real context:
// the driver's own allocations would set off a leak check on every run.) Whatever loaded must
// save, and the saved text must load and save back to the same text.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "scene/scene.h"
#include "tests/io/reference_load.h"
#include "tests/support/gl_recorder.h"

namespace {

const unsigned GL_LIGHT0_NAME = 0x4000;

// Memory-backed where the system has it: the saves end with fsync. Removed at exit; the name
// is never freed, so the exit handler can still use it.
const std::string& WorkDir() {
    static const std::string* const dir = [] {
        std::string base = std::filesystem::is_directory("/dev/shm")
                               ? std::string("/dev/shm")
                               : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/vestrimo-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(WorkDir(), ignored);
        });
        return new std::string(pattern);
    }();
    return *dir;
}

std::string Contents(const std::string& name) {
    std::string text;
    if (std::FILE* f = std::fopen(name.c_str(), "rb")) {
        char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) {
            text.append(chunk, n);
        }
        std::fclose(f);
    }
    return text;
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "scene_file_fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace

// What the engine does with a scene each frame, on values straight from the file.
void UpdateAndRender(Scene& scene) {
    glrec::Start();
    scene.Update();
    // Rendering needs a current camera among the scene's cameras, as the engine keeps it.
    if (scene.currentCamera < scene.cameraCount) {
        scene.Render();
    }
    unsigned light = 0;
    int calls = 0;
    for (const glrec::Call& call : glrec::StopCalls()) {
        if (call.name != "glLightfv") {
            continue;
        }
        if (light >= scene.lightCount) {
            Fail("a light call for no light: " + call.text);
        }
        const unsigned name = GL_LIGHT0_NAME + static_cast<unsigned>(scene.lights[light].index);
        if (call.args.empty() || call.args[0] != static_cast<double>(name)) {
            Fail("light " + std::to_string(light) + " named the wrong light: " + call.text);
        }
        light += ++calls % 2 == 0 ? 1 : 0;
    }
    if (light != scene.lightCount) {
        Fail("not every light was updated");
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = WorkDir() + "/input";
    const std::string saved = WorkDir() + "/saved";
    if (std::FILE* f = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        Fail("cannot write " + input);
    }

    for (int kind = 0; kind < LOAD_TARGET_KINDS; ++kind) {
        Scene ours;
        Scene reference;
        const LoadComparison c = LoadBothWays(input.c_str(), kind, ours, reference);
        if (c.ours != c.reference) {
            Fail("Load and the reference disagree on the result");
        }
        const std::string difference = SceneDifference(ours, reference);
        if (!difference.empty()) {
            Fail("Load and the reference disagree: " + difference);
        }
        if (c.oursReplacedCameras != c.referenceReplacedCameras ||
            c.oursReplacedLights != c.referenceReplacedLights) {
            Fail("Load and the reference disagree on which arrays were replaced");
        }

        UpdateAndRender(ours);

        if (kind == 0 && c.ours == 1) {
            if (ours.Save(saved.c_str()) != 1) {
                Fail("Save failed");
            }
            const std::string text = Contents(saved);
            Scene again;
            if (again.Load(saved.c_str()) != 1 || again.Save(saved.c_str()) != 1) {
                Fail("the saved file does not load and save again");
            }
            if (Contents(saved) != text) {
                Fail("saving what was loaded from a saved file changed the text");
            }
            again.Release();
        }
        ours.Release();
        reference.Release();
    }
    return 0;
}
