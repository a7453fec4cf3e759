// The layer in the program's own contexts: a layer context for each, made at the first
// bracketed call in it, and the program's bindings given back at the end of every bracket.
#include "gl11/host.h"

#include <GLES3/gl3.h>

#include <dlfcn.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "gl11/context.h"
#include "gl11/gl11_context.h"

namespace gl11 {

namespace {

// The program's context is known by its handle in whichever of EGL and GLX made it current,
// asked of the library the program loaded (toolkits load them privately, RTLD_LOCAL); the
// layer itself links with neither and loads neither.
struct NativeContext {
    void* egl = nullptr;
    void* glx = nullptr;
    bool operator==(const NativeContext&) const = default;
};

// What the function returns, asked of the first of the libraries that is loaded and has it;
// null when none is. The library is held only during the call: a toolkit may unload it.
void* AskLoaded(std::initializer_list<const char*> libraries, const char* name) {
    for (const char* library : libraries) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle == nullptr) {
            continue;
        }
        auto function = reinterpret_cast<void* (*)()>(dlsym(handle, name));
        void* result = function != nullptr ? function() : nullptr;
        dlclose(handle);  // drops the reference RTLD_NOLOAD took
        if (function != nullptr) {
            return result;
        }
    }
    return nullptr;
}

NativeContext CurrentNativeContext() {
    return {AskLoaded({"libEGL.so.1"}, "eglGetCurrentContext"),
            AskLoaded({"libGLX.so.0", "libGL.so.1"}, "glXGetCurrentContext")};
}

struct Hosted {
    NativeContext native;
    Gl11Context* context = nullptr;
};

// The layer contexts made for this thread's program, one per context of its: their ES objects
// belong to the program's context, which the program ends when it likes.
thread_local std::vector<Hosted> t_hosted;
thread_local Gl11Context* t_current = nullptr;

// The layer context for the program's current context, made when there is none or its
// objects are gone; null when the layer cannot draw there.
Gl11Context* ContextForProgram() {
    const NativeContext native = CurrentNativeContext();
    auto found = std::find_if(t_hosted.begin(), t_hosted.end(),
                              [&](const Hosted& h) { return h.native == native; });
    if (found != t_hosted.end()) {
        if (EsRendererAlive(found->context->renderer)) {
            return found->context;
        }
        // Its names may now be the program's own: forgotten, not deleted.
        if (t_current == found->context) {
            Gl11MakeCurrent(nullptr);
        }
        found->context->renderer = EsRenderer();
        Gl11DestroyContext(found->context);
        t_hosted.erase(found);
    }
    if (CurrentContextVersion().major < 3) {
        return nullptr;
    }
    Gl11Context* made = Gl11CreateContext();
    if (made != nullptr) {
        made->renderer.hosted = true;
        t_hosted.push_back({native, made});
    }
    return made;
}

}  // namespace

HostContextInfo QueryHostContext() {
    HostContextInfo info{CurrentContextVersion()};
    if (info.major < 3) {
        return info;  // the query below is OpenGL 3.0's and ES 3.0's
    }
    // The default framebuffer names its depth buffer GL_DEPTH, a framebuffer object its
    // attachment point.
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    const GLenum attachment = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_NONE) {
        glGetFramebufferAttachmentParameteriv(
            GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &info.depthBits);
    }
    return info;
}

bool EnterHostCalls() {
    Gl11Context* context = ContextForProgram();
    Gl11MakeCurrent(context);
    t_current = context;
    if (context == nullptr) {
        return false;
    }
    context->inEffect = EsInEffect();
    return true;
}

void LeaveHostCalls() {
    if (t_current == nullptr) {
        return;
    }
    FlushPrimitives(t_current);
    EsRestoreProgramBindings(&t_current->renderer);
}

}  // namespace gl11
