// SaveFrame for the examples: writes the colour buffer being drawn as a binary PPM image,
// top row first. Include it after the OpenGL header the program uses. It reads RGBA, the one
// format that OpenGL ES reads in every context as well as desktop OpenGL.
#pragma once

#include <cstdio>
#include <vector>

inline bool SaveFrame(const char* dir, int frame, int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    char path[4096];
    std::snprintf(path, sizeof path, "%s/frame-%04d.ppm", dir, frame);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            std::fwrite(&rgba[(static_cast<size_t>(row) * width + x) * 4], 1, 3, file);
        }
    }
    return std::fclose(file) == 0;
}
