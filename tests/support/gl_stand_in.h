// How the call recorder's stand-ins take the place of the real OpenGL and GLU functions. On
// Linux they are defined under the real names and the linker prefers them to libGL's; on
// Windows the code calls through the program's import table, so each stand-in is registered
// under its name and the table's entries are pointed at it.
#pragma once

#include <GL/gl.h>

// The real function of that name in the system's OpenGL or GLU library; aborts if missing.
void* RealGlFunction(const char* name);

// Puts the registered stand-ins in place (Windows), once; nothing to do where the linker did.
void InstallStandIns();

#ifdef _WIN32
struct GlStandIn {
    GlStandIn(const char* name, void* function);
};
#define GL_STAND_IN(ret, name, params)                                                  \
    ret APIENTRY Recorded_##name params;                                                \
    const GlStandIn g_standIn_##name(#name, reinterpret_cast<void*>(&Recorded_##name)); \
    ret APIENTRY Recorded_##name params
#else
#define GL_STAND_IN(ret, name, params) extern "C" ret name params
#endif
