// Reads the current context's version string.
#include "gl11/context_version.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>

namespace gl11 {

ContextVersion CurrentContextVersion() {
    ContextVersion v;
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (text == nullptr) {
        return v;
    }
    v.current = true;
    const char es[] = "OpenGL ES ";
    // sizeof counts the terminating zero, so 10 characters are compared and "OpenGL ES 3.0" is
    // parsed from "3.0".
    v.es = std::strncmp(text, es, sizeof es - 1) == 0;
    if (std::sscanf(v.es ? text + sizeof es - 1 : text, "%d.%d", &v.major, &v.minor) != 2) {
        // A failed scan may already have stored major, so both are reset.
        v.major = 0;
        v.minor = 0;
    }
    return v;
}

}  // namespace gl11
