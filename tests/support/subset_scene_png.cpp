// subset-scene-png: draws the subset scene, or with --demo the demonstration's frame, with
// the desktop OpenGL 1.1 of this machine (an EGL compatibility context on Mesa) and writes it
// as an RGBA PNG, top row first. The reference the OpenGL ES and browser builds compare with.
#include <GL/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/demo_scene_frame.h"
#include "tests/support/gl_driver.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/subset_scene.h"

namespace {

const int MAX_SIZE = 4096;

int Usage() {
    std::fprintf(stderr, "usage: subset-scene-png [--demo] WIDTH HEIGHT FILE.png\n");
    return 2;
}

bool ParseSize(const char* text, int* size) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > MAX_SIZE) {
        return false;
    }
    *size = static_cast<int>(value);
    return true;
}

// Kept for the whole run: ending the display after drawing races Mesa's exit handlers.
GlTestContext* g_context = nullptr;

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    const bool demo = argc > 1 && std::strcmp(argv[1], "--demo") == 0;
    if (demo) {
        first = 2;
    }
    int width = 0, height = 0;
    if (argc != first + 3 || !ParseSize(argv[first], &width) ||
        !ParseSize(argv[first + 1], &height)) {
        return Usage();
    }
    const char* fileName = argv[first + 2];

    g_context = new GlTestContext(width, height);
    KeepGlDriverLoaded();
    if (demo) {
        DrawDemoSceneFrame(width, height, DEMO_FRAME_ANGLE);
    } else {
        DrawSubsetScene(width, height);
    }
    glFinish();

    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top.
    std::vector<unsigned char> image(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image[static_cast<std::size_t>(y) * rowBytes],
                    &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes], rowBytes);
    }
    if (stbi_write_png(fileName, width, height, 4, image.data(), static_cast<int>(rowBytes)) == 0) {
        std::fprintf(stderr, "subset-scene-png: cannot write %s\n", fileName);
        return 1;
    }
    return 0;
}
