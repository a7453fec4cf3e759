// Stands in for an OpenGL driver module: its one-time set-up allocates memory that only the
// module's own globals hold, as Mesa's drivers do. Loaded by leak_probe, never by a program.
#include <cstdlib>

namespace {
void* g_setUp = nullptr;
}

extern "C" __attribute__((visibility("default"))) void FixtureDriverSetUp() {
    if (g_setUp == nullptr) {
        g_setUp = std::malloc(128);
    }
}
