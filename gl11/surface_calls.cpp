// The layer's side of the surface it draws into: viewports scaled from the window's pixels to
// a drawing buffer of another size, an ES context that lost its objects and state and got
// them back empty, and the end of a frame. The program's calls are the same in every case.
#include "gl11/context.h"
#include "gl11/gl11_context.h"

void Gl11SetSurfaceSize(Gl11Context* context, int windowWidth, int windowHeight, int bufferWidth,
                        int bufferHeight) {
    if (context == nullptr || windowWidth < 1 || windowHeight < 1 || bufferWidth < 1 ||
        bufferHeight < 1) {
        return;
    }
    gl11::EsSurface& s = context->surface;
    if (s.windowWidth == windowWidth && s.windowHeight == windowHeight &&
        s.bufferWidth == bufferWidth && s.bufferHeight == bufferHeight) {
        return;
    }
    // What was collected was meant for the old viewport.
    gl11::FlushPrimitives(context);
    s.windowWidth = windowWidth;
    s.windowHeight = windowHeight;
    s.bufferWidth = bufferWidth;
    s.bufferHeight = bufferHeight;
}

void Gl11Flush(Gl11Context* context) {
    if (context != nullptr) {
        gl11::FlushPrimitives(context);
    }
}

void Gl11LoseContext(Gl11Context* context) {
    if (context != nullptr) {
        context->surface.lost = true;
        context->pending.clear();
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
    // The new ES context has none of the program's state: the next draw and clear set it all.
    context->inEffect = gl11::EsInEffect();
    return true;
}
