// Scene list of RenderEngine: allocation, release, and the current scene's update and render.
#include "engine/render_engine.h"

void RenderEngine::AllocScenes(unsigned int) {}
void RenderEngine::Release() {}
void RenderEngine::Update() {}
void RenderEngine::Render() {}
void RenderEngine::RenderScene(unsigned int) {}
