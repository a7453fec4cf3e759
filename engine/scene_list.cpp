// Scene list of RenderEngine: allocation, release, and the current scene's update and render.
// A current index that names no allocated scene is left alone: nothing is read or drawn.
#include "engine/render_engine.h"
#include "scene/gl_calls.h"
#include "scene/scene.h"

namespace {

const unsigned int NO_SCENE = 0xFFFFFFFFu;

}  // namespace

void RenderEngine::AllocScenes(unsigned int count) {
    scenes = new Scene[count];
    sceneCount = count;
    currentScene = 0;
}

void RenderEngine::Release() {
    for (unsigned int i = 0; i < sceneCount; ++i) {
        scenes[i].Release();
    }
    delete[] scenes;
    scenes = nullptr;
    sceneCount = 0;
    currentScene = NO_SCENE;
}

void RenderEngine::Update() {
    vestrimo::detail::GlCalls glCalls;
    if (scenes != nullptr && currentScene < sceneCount) {
        scenes[currentScene].Update();
    }
}

void RenderEngine::Render() {
    vestrimo::detail::GlCalls glCalls;
    if (scenes != nullptr && currentScene < sceneCount) {
        scenes[currentScene].Render();
    }
}

// The index is kept even when it names no scene; Update and Render then do nothing until a
// valid one is chosen.
void RenderEngine::RenderScene(unsigned int sceneIndex) {
    vestrimo::detail::GlCalls glCalls;
    currentScene = sceneIndex;
    Render();
}
