// Reading, loading, saving and comparing the tests' RGBA pictures (stb_image for PNG).
#include "tests/gl11/rgba_image.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Row y of the result is row height - 1 - y of the source: of three rows, 2, 1, 0 come out in that
// order. Turning twice gives the picture back, so loading and saving share this one function.
std::vector<unsigned char> Flipped(const unsigned char* pixels, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> out(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * rowBytes],
                    pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    return out;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Agreement& agreement) {
    return out << agreement.within * 100.0 << " % of pixels within tolerance, largest difference "
               << agreement.largest;
}

RgbaImage ReadImage(const GlApi& api, int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    api.ReadPixels(width, height, image.pixels.data());
    return image;
}

// The 4 asks stb_image for RGBA whatever the file holds, so the channel count it reports is not
// needed. On failure the caller's image stays as it was.
bool LoadPng(const std::string& path, RgbaImage* image) {
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        return false;
    }
    image->width = width;
    image->height = height;
    image->pixels = Flipped(data, width, height);
    // The decoder's buffer is freed only now, after Flipped has copied the rows out of it.
    stbi_image_free(data);
    return true;
}

void SavePng(const std::string& path, const RgbaImage& image) {
    const std::vector<unsigned char> rows = Flipped(image.pixels.data(), image.width, image.height);
    stbi_write_png(path.c_str(), image.width, image.height, 4, rows.data(), image.width * 4);
}

Agreement Compare(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    Agreement agreement;
    // Pictures that cannot be compared keep a share of 0.0, which fails any positive threshold.
    // Leaving here on an empty picture also keeps count from being zero in the division below.
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) {
        agreement.largest = 255;
        return agreement;
    }
    std::size_t within = 0;
    const std::size_t count = a.pixels.size() / 4;
    for (std::size_t i = 0; i < count; ++i) {
        int largest = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            // The channels widen to int before the subtraction, so 3 - 5 is -2 and not a wrapped
            // byte.
            largest = std::max(largest, std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]));
        }
        // A pixel is judged by its worst channel: differences of 0, 1, 3 and 0 at tolerance 2 put
        // the whole pixel outside.
        within += largest <= tolerance ? 1 : 0;
        agreement.largest = std::max(agreement.largest, largest);
    }
    agreement.within = static_cast<double>(within) / static_cast<double>(count);
    return agreement;
}
