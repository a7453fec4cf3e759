// The recorder's stand-ins on Linux: defined under the real names, they are what the linker
// binds; the real functions are found in libGL and libGLU by name.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/gl_stand_in.h"

void* RealGlFunction(const char* name) {
    // Opened by name: a test executable whose own code calls OpenGL only through the
    // stand-ins would otherwise drop libGL from its needed libraries.
    const bool isGlu = name[0] == 'g' && name[1] == 'l' && name[2] == 'u';
    static void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    static void* glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_GLOBAL);
    void* lib = isGlu ? glu : gl;
    void* p = lib != nullptr ? dlsym(lib, name) : nullptr;
    if (p == nullptr) {
        std::fprintf(stderr, "gl_recorder: cannot find the real %s\n", name);
        std::abort();
    }
    return p;
}

void InstallStandIns() {}
