// The recorder's stand-ins on Windows: the test program's calls go through its import table,
// so each registered stand-in replaces its function's entry there. The real functions come
// from opengl32.dll and glu32.dll.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/win32/import_table.h"
#include "tests/support/gl_stand_in.h"

namespace {

std::vector<std::pair<const char*, void*>>& Registered() {
    static std::vector<std::pair<const char*, void*>> standIns;
    return standIns;
}

const char* DllOf(const char* name) {
    return name[2] == 'u' ? "glu32.dll" : "opengl32.dll";
}

}  // namespace

GlStandIn::GlStandIn(const char* name, void* function) {
    Registered().emplace_back(name, function);
}

void* RealGlFunction(const char* name) {
    void* p = reinterpret_cast<void*>(GetProcAddress(LoadLibraryA(DllOf(name)), name));
    if (p == nullptr) {
        std::fprintf(stderr, "gl_recorder: cannot find the real %s\n", name);
        std::abort();
    }
    return p;
}

void InstallStandIns() {
    static const bool installed = [] {
        // A function the program never imports needs no stand-in.
        for (const auto& [name, function] : Registered()) {
            ReplaceImport(GetModuleHandleA(nullptr), DllOf(name), name, function);
        }
        return true;
    }();
    (void)installed;
}
