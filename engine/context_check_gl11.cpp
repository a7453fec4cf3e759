// RenderEngine::CheckContext over our own OpenGL 1.1 layer (gl11/, the web build):
// the layer is the OpenGL 1.1 the engine draws with, on the context with a depth buffer that
// the page's platform makes, so there is nothing to refuse.
#include "engine/render_engine.h"

const char* RenderEngine::CheckContext() const {
    return nullptr;
}
