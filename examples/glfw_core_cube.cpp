// The demonstration's scene in a GLFW window with an OpenGL 3.3 core-profile context, which
// the engine's build for OpenGL 3 and ES 3 contexts (Vestrimo::engine_gl3) draws in: a cube
// spinning over dark blue with red, green and blue axis lines, one degree every 40 ms, and
// after the engine's frame the program's own yellow triangle, drawn with its own shaders.
// GLFW makes the window and the context; the program swaps the buffers itself.
//
// Usage: glfw_core_cube [FRAMES [DIR]]
// Runs until the window is closed or Esc is pressed, or for FRAMES frames; with DIR, writes
// each frame as DIR/frame-0001.ppm, DIR/frame-0002.ppm, ...
// OpenGL 3.3's functions, declared by GLFW's OpenGL header with prototypes; libOpenGL has them.
#define GL_GLEXT_PROTOTYPES
#define GLFW_INCLUDE_GLCOREARB
#include <GLFW/glfw3.h>
#include <vestrimo/engine/render_engine.h>
#include <vestrimo/scene/scene.h>

#include <cstdio>
#include <cstdlib>

#include "own_triangle.h"
#include "save_frame.h"

namespace {

// The drawing area of the demonstration's window, in pixels.
const int WIDTH = 750;
const int HEIGHT = 559;
const double FRAME_SECONDS = 0.040;

}  // namespace

int main(int argc, char* argv[]) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    const char* dir = argc > 2 ? argv[2] : nullptr;

    if (!glfwInit()) {
        std::fprintf(stderr, "glfw_core_cube: cannot initialise GLFW\n");
        return 1;
    }
    // A 3.3 core profile, as current OpenGL programs ask. The engine needs a depth buffer; 16
    // bits are what the demonstration asks for.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    GLFWwindow* window =
        glfwCreateWindow(WIDTH, HEIGHT, "Vestrimo with GLFW, OpenGL 3.3 core", nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "glfw_core_cube: cannot create a window with an OpenGL context\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    // A context the engine cannot draw in (below OpenGL 3.0, no depth buffer) would give a
    // black window; the engine says why instead.
    if (const char* problem = g_engine.CheckContext()) {
        std::fprintf(stderr, "glfw_core_cube: %s\n", problem);
        glfwDestroyWindow(window);
        glfwTerminate();
        return 1;
    }

    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    g_engine.InitState();
    g_engine.Resize(width, height);

    g_engine.AllocScenes(1);
    Scene& scene = g_engine.scenes[0];
    scene.Alloc(1, 1, 1);
    scene.SetClearColor(0.0f, 0.0f, 0.6f, 1.0f);
    scene.models[0].CreateCube();

    int status = 0;
    {  // the triangle's objects are deleted while the context is still there
        const OwnTriangle triangle("#version 330 core");
        if (!triangle.ok()) {
            std::fprintf(stderr, "glfw_core_cube: the triangle's shaders do not link\n");
            status = 1;
        }
        float angle = 0.0f;
        double next = glfwGetTime();
        for (int frame = 1; status == 0 && (frames == 0 || frame <= frames); ++frame) {
            glfwPollEvents();
            if (glfwWindowShouldClose(window) ||
                glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS) {
                break;
            }
            // The drawing area follows the window: the engine's viewport and projection too.
            int w = 0;
            int h = 0;
            glfwGetFramebufferSize(window, &w, &h);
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
            triangle.Draw();
            if (dir != nullptr && !SaveFrame(dir, frame, width, height)) {
                std::fprintf(stderr, "glfw_core_cube: cannot write frame %d into %s\n", frame, dir);
                status = 1;
                break;
            }
            glfwSwapBuffers(window);
            angle += 1.0f;

            // One frame every 40 ms; events that come meanwhile are handled as they come.
            next += FRAME_SECONDS;
            for (double now = glfwGetTime(); now < next; now = glfwGetTime()) {
                glfwWaitEventsTimeout(next - now);
            }
        }
    }
    g_engine.Release();
    glfwDestroyWindow(window);
    glfwTerminate();
    return status;
}
