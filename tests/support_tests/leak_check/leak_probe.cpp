// Runs one case that the sanitizer build's leak check must judge correctly, chosen by name:
//   unloaded  a driver module is set up and unloaded again: its own memory is reported;
//   pinned    the same with the module kept loaded as the test contexts keep theirs: clean;
//   ours      a test context comes and goes, then our own code leaks: reported, by name.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/gl_driver.h"
#include "tests/support/gl_test_context.h"

namespace {

void* volatile g_sink = nullptr;

__attribute__((noinline)) void LeakOnPurpose() {
    g_sink = std::malloc(64);
    g_sink = nullptr;
}

int RunDriverModule(const char* path, bool keepLoaded) {
    void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "leak_probe: %s\n", dlerror());
        return 2;
    }
    auto setUp = reinterpret_cast<void (*)()>(dlsym(module, "FixtureDriverSetUp"));
    if (setUp == nullptr) {
        std::fprintf(stderr, "leak_probe: %s\n", dlerror());
        return 2;
    }
    setUp();
    if (keepLoaded) {
        KeepGlDriverLoaded();
    }
    dlclose(module);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "unloaded") == 0) {
        return RunDriverModule(argv[2], false);
    }
    if (argc == 3 && std::strcmp(argv[1], "pinned") == 0) {
        return RunDriverModule(argv[2], true);
    }
    if (argc == 2 && std::strcmp(argv[1], "ours") == 0) {
        { GlTestContext context; }
        LeakOnPurpose();
        return 0;
    }
    std::fprintf(stderr, "usage: leak_probe unloaded|pinned MODULE | leak_probe ours\n");
    return 2;
}
