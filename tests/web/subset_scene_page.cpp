// The subset scene (tests/support/subset_scene.h) drawn in the browser: a WebGL 2 context on the
// page's canvas with the attributes the web backend asks for, our OpenGL 1.1 layer over it,
// the scene at the size the page's arguments give (WIDTH HEIGHT), and the colour buffer handed
// to the page's Module.onSubsetScene(gl) before the browser shows it.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>

#include "gl11/gl11_context.h"
#include "tests/support/subset_scene.h"

// clang-format off
EM_JS(void, subset_scene_drawn, (), {
    if (Module.onSubsetScene) {
        Module.onSubsetScene(GLctx);
    }
});
// clang-format on

int main(int argc, char* argv[]) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width < 1 || height < 1) {
        std::fprintf(stderr, "usage: subset_scene WIDTH HEIGHT\n");
        return 2;
    }
    emscripten_set_canvas_element_size("#canvas", width, height);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE webgl =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (webgl <= 0 || emscripten_webgl_make_context_current(webgl) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::fprintf(stderr, "subset_scene: no WebGL 2 context\n");
        return 1;
    }
    Gl11Context* context = Gl11CreateContext();
    if (context == nullptr) {
        std::fprintf(stderr, "subset_scene: the OpenGL 1.1 layer cannot start\n");
        return 1;
    }
    Gl11MakeCurrent(context);
    DrawSubsetScene(width, height);
    // As the swap does: the layer draws what it has collected before the page reads it.
    Gl11Flush(context);
    subset_scene_drawn();
    Gl11DestroyContext(context);
    return 0;
}
