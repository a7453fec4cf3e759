// Rendering context of RenderEngine: pixel format, context, default state, projection,
// clear and present.
#include "engine/render_engine.h"

int RenderEngine::Create(HWND, unsigned int, unsigned int, int, int) { return 0; }
void RenderEngine::InitState() {}
void RenderEngine::Resize(unsigned int, unsigned int) {}
void RenderEngine::Destroy() {}
void RenderEngine::Clear(int, int) {}
void RenderEngine::Clear() { Clear(1, 1); }
void RenderEngine::Present() {}
