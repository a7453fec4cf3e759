// Creation, selection and destruction of the layer's contexts. The current context is one per
// thread, like the ES context it draws into.
#include <new>

#include "gl11/context.h"
#include "gl11/gl11_context.h"

namespace {

thread_local Gl11Context* g_current = nullptr;

}  // namespace

Gl11Context* Gl11CreateContext() {
    return Gl11CreateContextWithProgram(0);
}

Gl11Context* Gl11CreateContextWithProgram(unsigned int program) {
    Gl11Context* context = new (std::nothrow) Gl11Context;
    if (context == nullptr) {
        return nullptr;
    }
    if (!gl11::CreateEsRenderer(&context->renderer, program)) {
        delete context;
        return nullptr;
    }
    return context;
}

void Gl11MakeCurrent(Gl11Context* context) {
    if (context == g_current) {
        return;
    }
    if (g_current != nullptr) {
        gl11::FlushPrimitives(g_current);
    }
    g_current = context;
    if (context != nullptr) {
        // Another layer context may have used the same ES context since.
        context->renderer.bound = false;
        context->inEffect = gl11::EsInEffect();
    }
}

void Gl11DestroyContext(Gl11Context* context) {
    if (context == nullptr) {
        return;
    }
    if (g_current == context) {
        g_current = nullptr;
    }
    gl11::DestroyEsRenderer(&context->renderer);
    delete context;
}

namespace gl11 {

Gl11Context* CurrentGl11Context() {
    return g_current;
}

Gl11Context* Gl11ContextOutsideBegin() {
    return g_current != nullptr && !g_current->insideBegin ? g_current : nullptr;
}

Mat4& CurrentMatrix(Gl11Context* context) {
    return context->projectionMode ? context->projection : context->modelView;
}

}  // namespace gl11
