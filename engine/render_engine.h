// RenderEngine: the engine object. It holds the rendering context on the host window
// (render_surface.cpp makes it and presents frames, render_context.cpp sets its state) and the
// list of scenes with its current scene (scene_list.cpp).
// g_engine is the one instance; every other part reaches the engine through it.
#pragma once

#include "platform/window_handles.h"

class Scene;

class RenderEngine {
public:
    Scene* scenes;
    unsigned int sceneCount;
    unsigned int currentScene;  // all bits set: none
    HDC deviceContext;
    HGLRC glContext;

    // Constant-initialised, so g_engine exists before any code of the application runs.
    constexpr RenderEngine()
        : scenes(nullptr),
          sceneCount(0),
          currentScene(0xFFFFFFFFu),
          deviceContext(nullptr),
          glContext(nullptr) {}

    // Rendering context.
    int Create(HWND window, unsigned int width, unsigned int height, int depthBits, int colorBits);
    void InitState();
    void Resize(unsigned int width, unsigned int height);
    void Destroy();
    void Clear(int colorBuffer, int depthBuffer);
    void Clear();
    void Present();

    // Scene list.
    void AllocScenes(unsigned int count);
    void Release();
    void Update();
    void Render();
    void RenderScene(unsigned int sceneIndex);
};

extern RenderEngine g_engine;
