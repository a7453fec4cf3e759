// When the layer reaches ES: the primitives collected since the last draw go to ES in one call
// at the points where they must (a change of the state they were collected under, a clear,
// flush, finish, the swap), and ES state is set just before a draw or a clear uses it, and only
// where ES has something else. Redundant calls of the program cost nothing in ES.
#include <cmath>

#include "gl11/context.h"
#include "gl11/es_state.h"

namespace gl11 {

namespace {

const unsigned int DEPTH_TEST = 0x0B71;
const unsigned int CULL_FACE = 0x0B44;

// A coordinate in window pixels on the drawing buffer, nearest pixel; the edges of a viewport
// are scaled, not its size, so that one covering the window covers the whole buffer.
int Scale(int value, int buffer, int window) {
    if (buffer <= 0 || window <= 0 || buffer == window) {
        return value;
    }
    return static_cast<int>(std::lround(static_cast<double>(value) * buffer / window));
}

// The viewport in buffer pixels that ES should have; false where ES's own is right: no
// viewport set and no size known, so ES keeps the buffer's size it started with.
bool WantedViewport(const Gl11Context* context, int out[4]) {
    const EsSettings& es = context->es;
    const EsSurface& s = context->surface;
    if (!es.viewportSet) {
        // After a change of size or a restore, the buffer is what the program's default covers.
        if (s.bufferWidth <= 0 || s.bufferHeight <= 0) {
            return false;
        }
        out[0] = 0;
        out[1] = 0;
        out[2] = s.bufferWidth;
        out[3] = s.bufferHeight;
        return true;
    }
    const int* v = es.viewport;
    const int left = Scale(v[0], s.bufferWidth, s.windowWidth);
    const int bottom = Scale(v[1], s.bufferHeight, s.windowHeight);
    const int right = Scale(v[0] + v[2], s.bufferWidth, s.windowWidth);
    const int top = Scale(v[1] + v[3], s.bufferHeight, s.windowHeight);
    out[0] = left;
    out[1] = bottom;
    out[2] = right - left;
    out[3] = top - bottom;
    return true;
}

bool SameFloats(const float* a, const float* b, int count) {
    for (int i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// What a draw uses: depth test and function, culling, line width, viewport.
void ApplyDrawState(Gl11Context* context) {
    const EsSettings& es = context->es;
    EsInEffect& now = context->inEffect;
    const bool all = !now.valid;
    if (all || now.depthTest != es.depthTest) {
        EsSetCapability(DEPTH_TEST, es.depthTest);
        now.depthTest = es.depthTest;
    }
    if (all || now.cullFace != context->cullFace) {
        EsSetCapability(CULL_FACE, context->cullFace);
        now.cullFace = context->cullFace;
    }
    if (all || now.depthFunc != es.depthFunc) {
        EsDepthFunc(es.depthFunc);
        now.depthFunc = es.depthFunc;
    }
    if (all || now.lineWidth != es.lineWidth) {
        EsLineWidth(es.lineWidth);
        now.lineWidth = es.lineWidth;
    }
    int viewport[4];
    if (WantedViewport(context, viewport)) {
        if (all || !now.viewportKnown || viewport[0] != now.viewport[0] ||
            viewport[1] != now.viewport[1] || viewport[2] != now.viewport[2] ||
            viewport[3] != now.viewport[3]) {
            EsViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            for (int i = 0; i < 4; ++i) {
                now.viewport[i] = viewport[i];
            }
            now.viewportKnown = true;
        }
    }
    now.valid = true;
}

}  // namespace

void ApplyClearState(Gl11Context* context) {
    const EsSettings& es = context->es;
    EsInEffect& now = context->inEffect;
    const bool all = !now.clearValid;
    now.clearValid = true;
    if (all || !SameFloats(now.clearColor, es.clearColor, 4)) {
        EsClearColor(es.clearColor[0], es.clearColor[1], es.clearColor[2], es.clearColor[3]);
        for (int i = 0; i < 4; ++i) {
            now.clearColor[i] = es.clearColor[i];
        }
    }
    if (all || now.clearDepth != es.clearDepth) {
        EsClearDepth(es.clearDepth);
        now.clearDepth = es.clearDepth;
    }
    if (all || now.clearStencil != es.clearStencil) {
        EsClearStencil(es.clearStencil);
        now.clearStencil = es.clearStencil;
    }
}

void FlushPrimitives(Gl11Context* context) {
    if (context->pending.empty()) {
        return;
    }
    if (EsReachable(context)) {
        ApplyDrawState(context);
        EsDraw(&context->renderer, context->pendingLines, context->pending.data(),
               static_cast<int>(context->pending.size()));
    }
    context->pending.clear();
}

}  // namespace gl11
