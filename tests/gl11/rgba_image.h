// RGBA pictures of the layer's tests, bottom row first as OpenGL reads them, with the
// comparison the tests judge by: the share of pixels whose channels all lie within a
// tolerance, and the largest difference.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/gl11/gl_api.h"

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    const unsigned char* At(int x, int y) const { return &pixels[(y * width + x) * 4]; }
};

struct Agreement {
    double within = 0.0;  // share of pixels whose four channels differ by tolerance or less
    int largest = 0;      // largest difference of any channel
};

std::ostream& operator<<(std::ostream& out, const Agreement& agreement);

RgbaImage ReadImage(const GlApi& api, int width, int height);
// A PNG written top row first (subset-scene-png), turned bottom row first; false on failure.
bool LoadPng(const std::string& path, RgbaImage* image);
// For looking at a failure: writes the picture top row first.
void SavePng(const std::string& path, const RgbaImage& image);
Agreement Compare(const RgbaImage& a, const RgbaImage& b, int tolerance);
