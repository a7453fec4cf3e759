// The demonstration's scene in an SDL2 window: a cube spinning over dark blue with red, green
// and blue axis lines, one degree every 40 ms. SDL makes the window and the OpenGL context;
// the engine draws into it and the program swaps the buffers itself.
//
// Usage: sdl2_cube [FRAMES [DIR]]
// Runs until the window is closed or Esc is pressed, or for FRAMES frames; with DIR, writes
// each frame as DIR/frame-0001.ppm, DIR/frame-0002.ppm, ...
#include <SDL.h>
#include <SDL_opengl.h>
#include <vestrimo/engine/render_engine.h>
#include <vestrimo/scene/scene.h>

#include <cstdio>
#include <cstdlib>

#include "save_frame.h"

namespace {

// The drawing area of the demonstration's window, in pixels.
const int WIDTH = 750;
const int HEIGHT = 559;
const Uint32 FRAME_MS = 40;

}  // namespace

int main(int argc, char* argv[]) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    const char* dir = argc > 2 ? argv[2] : nullptr;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl2_cube: %s\n", SDL_GetError());
        return 1;
    }
    // OpenGL 1.1 with its fixed-function pipeline: SDL's default context, no core profile.
    // The engine needs a depth buffer; 16 bits are what the demonstration asks for.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window =
        SDL_CreateWindow("Vestrimo with SDL2", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "sdl2_cube: %s\n", SDL_GetError());
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    // A context the engine cannot draw in (a core profile, OpenGL ES, no depth buffer) would
    // give a black window; the engine says why instead.
    if (const char* problem = g_engine.CheckContext()) {
        std::fprintf(stderr, "sdl2_cube: %s\n", problem);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    g_engine.InitState();
    g_engine.Resize(width, height);

    g_engine.AllocScenes(1);
    Scene& scene = g_engine.scenes[0];
    scene.Alloc(1, 1, 1);
    scene.SetClearColor(0.0f, 0.0f, 0.6f, 1.0f);
    scene.models[0].CreateCube();

    int status = 0;
    float angle = 0.0f;
    Uint32 next = SDL_GetTicks();
    bool running = true;
    for (int frame = 1; running && (frames == 0 || frame <= frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
                running = false;
            }
        }
        if (!running) {
            break;
        }
        // The drawing area follows the window: the engine's viewport and projection too.
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        if (w != width || h != height) {
            width = w;
            height = h;
            g_engine.Resize(width, height);
        }

        g_engine.Clear();
        scene.cameras[0].SetPlacement(1.0f, 1.0f, 8.0f, 0.0f, 0.0f, 180.0f);
        scene.models[0].SetPlacement(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, angle);
        g_engine.Update();
        g_engine.Render();
        if (dir != nullptr && !SaveFrame(dir, frame, width, height)) {
            std::fprintf(stderr, "sdl2_cube: cannot write frame %d into %s\n", frame, dir);
            status = 1;
            break;
        }
        SDL_GL_SwapWindow(window);
        angle += 1.0f;

        // One frame every 40 ms.
        next += FRAME_MS;
        const Uint32 now = SDL_GetTicks();
        if (SDL_TICKS_PASSED(next, now)) {
            SDL_Delay(next - now);
        }
    }

    g_engine.Release();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
