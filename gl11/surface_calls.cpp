// The layer's side of the surface it draws into: viewports scaled from the window's pixels to
// a drawing buffer of another size, and an ES context that lost its objects and state and got
// them back empty. The program's calls are the same in every case.
#include <cmath>

#include "gl11/context.h"
#include "gl11/es_state.h"
#include "gl11/gl11_context.h"

namespace gl11 {

namespace {

// A coordinate in window pixels on the drawing buffer, nearest pixel; the edges of a viewport
// are scaled, not its size, so that one covering the window covers the whole buffer.
int Scale(int value, int buffer, int window) {
    if (buffer <= 0 || window <= 0 || buffer == window) {
        return value;
    }
    return static_cast<int>(std::lround(static_cast<double>(value) * buffer / window));
}

void ApplySettings(const Gl11Context* context) {
    const EsSettings& es = context->es;
    EsSetCapability(0x0B71 /* GL_DEPTH_TEST */, es.depthTest);
    EsSetCapability(0x0B44 /* GL_CULL_FACE */, context->cullFace);
    EsDepthFunc(es.depthFunc);
    EsClearDepth(es.clearDepth);
    EsClearColor(es.clearColor[0], es.clearColor[1], es.clearColor[2], es.clearColor[3]);
    EsClearStencil(es.clearStencil);
    EsLineWidth(es.lineWidth);
    ApplyViewport(context);
}

}  // namespace

void ApplyViewport(const Gl11Context* context) {
    const EsSettings& es = context->es;
    const EsSurface& s = context->surface;
    if (!EsReachable(context)) {
        return;
    }
    if (!es.viewportSet) {
        // ES's default viewport is the buffer's size when the context was first used; after a
        // change of size or a restore, the buffer is what the program's default covers.
        if (s.bufferWidth > 0 && s.bufferHeight > 0) {
            EsViewport(0, 0, s.bufferWidth, s.bufferHeight);
        }
        return;
    }
    const int* v = es.viewport;
    const int left = Scale(v[0], s.bufferWidth, s.windowWidth);
    const int bottom = Scale(v[1], s.bufferHeight, s.windowHeight);
    const int right = Scale(v[0] + v[2], s.bufferWidth, s.windowWidth);
    const int top = Scale(v[1] + v[3], s.bufferHeight, s.windowHeight);
    EsViewport(left, bottom, right - left, top - bottom);
}

}  // namespace gl11

void Gl11SetSurfaceSize(Gl11Context* context, int windowWidth, int windowHeight, int bufferWidth,
                        int bufferHeight) {
    if (context == nullptr || windowWidth < 1 || windowHeight < 1 || bufferWidth < 1 ||
        bufferHeight < 1) {
        return;
    }
    gl11::EsSurface& s = context->surface;
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    s.bufferWidth = bufferWidth;
    s.bufferHeight = bufferHeight;
    gl11::ApplyViewport(context);
}

void Gl11LoseContext(Gl11Context* context) {
    if (context != nullptr) {
        context->surface.lost = true;
    }
}

bool Gl11RestoreContext(Gl11Context* context) {
    if (context == nullptr) {
        return false;
    }
    // The old names mean nothing in the new ES context: they are forgotten, not deleted.
    gl11::EsRenderer renderer;
    if (!gl11::CreateEsRenderer(&renderer)) {
        return false;
    }
    context->renderer = renderer;
    context->surface.lost = false;
    gl11::ApplySettings(context);
    return true;
}
