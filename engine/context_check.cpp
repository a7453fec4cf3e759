// RenderEngine::CheckContext: whether the current OpenGL context is one the engine can draw
// in. The engine draws with OpenGL 1.1's fixed functions and a depth test; a context without
// them takes every call and draws nothing, so the user learns why here, once.
#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "engine/render_engine.h"

namespace {

// Asked of OpenGL 3.2 and later only; older versions refuse the query.
const GLenum CONTEXT_PROFILE_MASK = 0x9126;
const GLint CONTEXT_CORE_PROFILE_BIT = 0x1;

const char* const NO_CONTEXT = "No OpenGL context is current in this thread.";
const char* const ES_CONTEXT =
    "The current context is OpenGL ES, which lacks the OpenGL 1.1 fixed functions this build "
    "of the engine draws with; ask for desktop OpenGL, or link the build for OpenGL 3 and "
    "ES 3 contexts instead (Vestrimo::engine_gl3, pkg-config vestrimo-gl3).";
const char* const CORE_PROFILE =
    "The current context is a core profile, which lacks the OpenGL 1.1 fixed functions this "
    "build of the engine draws with; ask for a compatibility profile, or link the build for "
    "OpenGL 3 and ES 3 contexts instead (Vestrimo::engine_gl3, pkg-config vestrimo-gl3).";
const char* const OLD_VERSION =
    "The current context's OpenGL version is below 1.1, the one the engine draws with.";
const char* const NO_DEPTH_BUFFER =
    "The current context's framebuffer has no depth buffer, which the engine's depth test "
    "needs; ask for depth bits.";

}  // namespace

const char* RenderEngine::CheckContext() const {
    // Without a current context OpenGL's calls do nothing and glGetString gives null.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version == nullptr) {
        return NO_CONTEXT;
    }
    const char* es = "OpenGL ES";
    if (std::strncmp(version, es, std::strlen(es)) == 0) {
        return ES_CONTEXT;
    }
    int major = 0;
    int minor = 0;
    if (std::sscanf(version, "%d.%d", &major, &minor) != 2 || major < 1 ||
        (major == 1 && minor < 1)) {
        return OLD_VERSION;
    }
    if (major > 3 || (major == 3 && minor >= 2)) {
        GLint profile = 0;
        glGetIntegerv(CONTEXT_PROFILE_MASK, &profile);
        if ((profile & CONTEXT_CORE_PROFILE_BIT) != 0) {
            return CORE_PROFILE;
        }
    }
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (depthBits <= 0) {
        return NO_DEPTH_BUFFER;
    }
    return nullptr;
}
