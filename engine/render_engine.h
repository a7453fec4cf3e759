/// @file
/// @brief RenderEngine, the engine object: a list of scenes, one of them current, drawn into
/// the OpenGL context that is current; and g_engine, its one instance.
#pragma once

#include "platform/windows_api/window_handles.h"
#include "vestrimo_api.h"

class Scene;

/// @brief The engine object: the list of scenes with its current scene, and the frame's
/// clear, update and render in the current OpenGL context.
///
/// A program that makes its own context uses InitState(), Resize(), Clear(), Update() and
/// Render() and swaps the buffers itself: see @ref drawing "Drawing in your own window".
class VESTRIMO_API RenderEngine {
public:
    /// @brief The scenes, an array of #sceneCount owned by the engine; null when empty.
    Scene* scenes;
    /// @brief Number of elements of #scenes.
    unsigned int sceneCount;
    /// @brief Index of the scene that Update() and Render() use; all bits set (0xFFFFFFFF)
    /// means none.
    unsigned int currentScene;
    /// @brief Device context of the window that Create() drew on; null otherwise.
    HDC deviceContext;
    /// @brief Rendering context made by Create(); null otherwise.
    HGLRC glContext;

    /// @brief An empty engine: no scenes, no current scene, no context.
    constexpr RenderEngine()
        : scenes(nullptr),
          sceneCount(0),
          currentScene(0xFFFFFFFFu),
          deviceContext(nullptr),
          glContext(nullptr) {}

    /// @brief Makes an OpenGL context on a window of Vestrimo's own window-system layer,
    /// makes it current and calls Resize(); not part of the installed library.
    /// @param window the host window.
    /// @param width,height the drawing area in pixels.
    /// @param depthBits,colorBits the depth and colour bits of the pixel format; only the
    /// first call's values are used, for this call and every later one.
    /// @return 1 on success, 0 on failure.
    int Create(HWND window, unsigned int width, unsigned int height, int depthBits, int colorBits);
    /// @brief Says whether the engine can draw in the OpenGL context that is current: call it
    /// once the context is made current, before InitState().
    ///
    /// The engine draws with OpenGL 1.1's fixed functions and a depth test. A context that
    /// lacks them takes the engine's calls and draws nothing; this tells why.
    /// @return null when the engine can draw there; otherwise one sentence saying why not: no
    /// current context, OpenGL ES, a core profile, a version below 1.1 or no depth buffer.
    /// For OpenGL ES and a core profile it names the engine's build for those contexts, whose
    /// own CheckContext refuses versions below OpenGL 3.0 and ES 3.0 instead (see @ref gl3
    /// "OpenGL 3 and ES 3 contexts"). The text is the engine's own and stays valid.
    const char* CheckContext() const;
    /// @brief Sets the engine's default OpenGL state: depth test (GL_LEQUAL), clear colour
    /// opaque black, flat shading, no culling, lighting off, GL_NORMALIZE on, filled polygons.
    void InitState();
    /// @brief Sets the viewport to the whole area and a 45 degree perspective (near 0.1, far
    /// 100.1); leaves the model-view matrix current and set to the identity.
    /// @param width,height the drawing area in pixels; a height of 0 counts as 1.
    void Resize(unsigned int width, unsigned int height);
    /// @brief Called by every failure of Create(); releases nothing.
    void Destroy();
    /// @brief Clears the buffers whose flag is non-zero; never the stencil buffer.
    /// @param colorBuffer,depthBuffer non-zero to clear that buffer.
    void Clear(int colorBuffer, int depthBuffer);
    /// @brief Clears the colour and the depth buffer.
    void Clear();
    /// @brief Flushes OpenGL and swaps the buffers of the window Create() drew on; not part of
    /// the installed library.
    void Present();

    /// @brief Allocates @p count scenes and makes the first one current.
    /// @param count number of scenes; the engine must hold none (call Release() first).
    void AllocScenes(unsigned int count);
    /// @brief Releases every scene and frees the list; a second call does nothing more.
    void Release();
    /// @brief Captures the matrices of the current scene (Scene::Update()); there must be one.
    void Update();
    /// @brief Draws the current scene (Scene::Render()), if there is one.
    void Render();
    /// @brief Makes scene @p sceneIndex current and draws it.
    /// @param sceneIndex index into #scenes, not checked; all bits set draws nothing.
    void RenderScene(unsigned int sceneIndex);
};

/// @brief The engine: the one RenderEngine, empty until AllocScenes().
extern VESTRIMO_API RenderEngine g_engine;
