// RenderEngine::CheckContext of the engine's build for OpenGL 3 and ES 3 contexts, which draws
// through our own OpenGL 1.1 layer with shaders: it needs OpenGL 3.0 or ES 3.0 and a depth
// buffer, whatever the profile.
#include "engine/render_engine.h"
#include "gl11/host.h"

namespace {

const char* const NO_CONTEXT = "No OpenGL context is current in this thread.";
const char* const OLD_ES =
    "The current context is OpenGL ES below 3.0, which this build of the engine cannot draw "
    "in; ask for OpenGL ES 3.0 or later.";
const char* const OLD_DESKTOP =
    "The current context's OpenGL version is below 3.0, which this build of the engine "
    "cannot draw in; ask for OpenGL 3.3, or link the build for OpenGL 1.1 compatibility "
    "contexts instead (Vestrimo::engine, pkg-config vestrimo).";
const char* const NO_DEPTH_BUFFER =
    "The current context's framebuffer has no depth buffer, which the engine's depth test "
    "needs; ask for depth bits.";

}  // namespace

const char* RenderEngine::CheckContext() const {
    const gl11::HostContextInfo info = gl11::QueryHostContext();
    if (!info.current) {
        return NO_CONTEXT;
    }
    if (info.major < 3) {
        return info.es ? OLD_ES : OLD_DESKTOP;
    }
    if (info.depthBits <= 0) {
        return NO_DEPTH_BUFFER;
    }
    return nullptr;
}
