// The OpenGL version of the context current on this thread, read from its version string
// ("OpenGL ES 3.0 ...", "4.5 (Core Profile) Mesa ..."): what the layer's shaders and a
// library's context check are chosen by.
#pragma once

namespace gl11 {

struct ContextVersion {
    bool current = false;  // a context is current on this thread
    bool es = false;       // OpenGL ES (WebGL 2 says so too), else desktop OpenGL
    int major = 0;         // 0 when the string cannot be read
    int minor = 0;
};

ContextVersion CurrentContextVersion();

}  // namespace gl11
