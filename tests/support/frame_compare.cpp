// frame-compare A B: whether two pictures (PNG, PPM, anything stb_image reads) have the same
// size and the same red, green and blue in every pixel. Exit status 0 when they do, 1 when
// they differ (saying how many pixels and where the first is), 2 when one cannot be read.
#include <cstdio>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    stbi_uc* rgb = nullptr;
    ~Picture() { stbi_image_free(rgb); }
};

bool Load(const char* path, Picture* picture) {
    int channels = 0;
    picture->rgb = stbi_load(path, &picture->width, &picture->height, &channels, 3);
    if (picture->rgb == nullptr) {
        std::fprintf(stderr, "frame-compare: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: frame-compare A B\n");
        return 2;
    }
    Picture a;
    Picture b;
    if (!Load(argv[1], &a) || !Load(argv[2], &b)) {
        return 2;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("%s is %dx%d, %s is %dx%d\n", argv[1], a.width, a.height, argv[2], b.width,
                    b.height);
        return 1;
    }
    long differing = 0;
    long first = -1;
    const long pixels = static_cast<long>(a.width) * a.height;
    for (long i = 0; i < pixels; ++i) {
        if (std::memcmp(a.rgb + 3 * i, b.rgb + 3 * i, 3) != 0) {
            if (first < 0) {
                first = i;
            }
            ++differing;
        }
    }
    if (differing != 0) {
        std::printf("%ld of %ld pixels differ, the first at (%ld, %ld)\n", differing, pixels,
                    first % a.width, first / a.width);
        return 1;
    }
    return 0;
}
