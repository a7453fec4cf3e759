// demo-frame-match: which frame of the demonstration a picture of its drawing surface shows.
// Reads a binary PPM (a compositor's screenshot), cuts out WIDTH x HEIGHT at X, Y, draws the
// demonstration's frame at that size for each whole angle (as the dialog draws it, with the
// desktop OpenGL 1.1 of this machine on a pbuffer) and prints the closest one:
//   angle A agreement F largest L
// F is the share of pixels whose red, green and blue each lie within TOLERANCE, L the largest
// difference of any channel. The caller judges F; the program fails only on bad input.
#include <GL/gl.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/demo_scene_frame.h"
#include "tests/support/gl_driver.h"
#include "tests/support/gl_test_context.h"

namespace {

constexpr int kTolerance = 2;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows top first
};

// A P6 file of 8-bit channels; false on anything else.
bool ReadPpm(const char* path, Picture* picture) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> picture->width >> picture->height >> maxValue;
    in.get();
    if (!in || magic != "P6" || maxValue != 255 || picture->width <= 0 || picture->height <= 0) {
        return false;
    }
    picture->rgb.resize(static_cast<std::size_t>(picture->width) * picture->height * 3);
    in.read(reinterpret_cast<char*>(picture->rgb.data()),
            static_cast<std::streamsize>(picture->rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == picture->rgb.size();
}

bool ParseInt(const char* text, int* value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 16384) {
        return false;
    }
    *value = static_cast<int>(parsed);
    return true;
}

// Kept for the whole run: ending the display after drawing races Mesa's exit handlers.
GlTestContext* g_context = nullptr;

}  // namespace

int main(int argc, char** argv) {
    Picture shot;
    int x = 0, y = 0, width = 0, height = 0;
    if (argc != 6 || !ParseInt(argv[2], &x) || !ParseInt(argv[3], &y) ||
        !ParseInt(argv[4], &width) || !ParseInt(argv[5], &height) || width < 1 || height < 1) {
        std::fprintf(stderr, "usage: demo-frame-match SHOT.ppm X Y WIDTH HEIGHT\n");
        return 2;
    }
    if (!ReadPpm(argv[1], &shot)) {
        std::fprintf(stderr, "demo-frame-match: %s is no 8-bit binary PPM\n", argv[1]);
        return 2;
    }
    if (x + width > shot.width || y + height > shot.height) {
        std::fprintf(stderr,
                     "demo-frame-match: %d x %d at %d, %d lies outside the %d x %d picture\n",
                     width, height, x, y, shot.width, shot.height);
        return 2;
    }

    g_context = new GlTestContext(width, height);
    KeepGlDriverLoaded();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> frame(rowBytes * static_cast<std::size_t>(height));
    int bestAngle = -1;
    long bestDiffering = -1;
    int bestLargest = 0;
    for (int angle = 0; angle < 360 && bestDiffering != 0; ++angle) {
        DrawDemoSceneFrame(width, height, static_cast<float>(angle));
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        long differing = 0;
        int largest = 0;
        for (int row = 0; row < height; ++row) {
            // OpenGL's rows run bottom to top.
            const unsigned char* drawn =
                &frame[static_cast<std::size_t>(height - 1 - row) * rowBytes];
            const unsigned char* seen =
                &shot.rgb[(static_cast<std::size_t>(y + row) * shot.width + x) * 3];
            for (int col = 0; col < width; ++col) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    worst = std::max(worst, std::abs(drawn[col * 4 + c] - seen[col * 3 + c]));
                }
                largest = std::max(largest, worst);
                differing += worst > kTolerance ? 1 : 0;
            }
        }
        if (bestDiffering < 0 || differing < bestDiffering) {
            bestAngle = angle;
            bestDiffering = differing;
            bestLargest = largest;
        }
    }
    const double pixels = static_cast<double>(width) * height;
    std::printf("angle %d agreement %.6f largest %d\n", bestAngle,
                (pixels - static_cast<double>(bestDiffering)) / pixels, bestLargest);
    return 0;
}
