// frame-compare [--within N] A B: whether two pictures (PNG, PPM, anything stb_image reads) have
// the same size and the same red, green and blue in every pixel, or with --within N, no channel
// of any pixel more than N apart. Exit status 0 when they agree, 1 when they do not (saying how
// many pixels differ, by how much at most and where the first is), 2 when one cannot be read.
// Pixels that differ within the allowance are counted on standard output too.
#include <cstdio>
#include <cstdlib>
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

int Usage() {
    std::fprintf(stderr, "usage: frame-compare [--within N] A B\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int within = 0;
    int first_path = 1;
    if (argc == 5 && std::strcmp(argv[1], "--within") == 0) {
        char* end = nullptr;
        within = static_cast<int>(std::strtol(argv[2], &end, 10));
        if (*end != '\0' || within < 0 || within > 255) {
            return Usage();
        }
        first_path = 3;
    } else if (argc != 3) {
        return Usage();
    }
    const char* path_a = argv[first_path];
    const char* path_b = argv[first_path + 1];
    Picture a;
    Picture b;
    if (!Load(path_a, &a) || !Load(path_b, &b)) {
        return 2;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("%s is %dx%d, %s is %dx%d\n", path_a, a.width, a.height, path_b, b.width,
                    b.height);
        return 1;
    }
    long differing = 0;
    long beyond = 0;
    long first = -1;
    int largest = 0;
    const long pixels = static_cast<long>(a.width) * a.height;
    for (long i = 0; i < pixels; ++i) {
        int difference = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(a.rgb[3 * i + c] - b.rgb[3 * i + c]);
            difference = d > difference ? d : difference;
        }
        if (difference == 0) {
            continue;
        }
        if (first < 0) {
            first = i;
        }
        ++differing;
        beyond += difference > within;
        largest = difference > largest ? difference : largest;
    }
    if (differing != 0) {
        std::printf("%ld of %ld pixels differ, by %d at most, the first at (%ld, %ld)", differing,
                    pixels, largest, first % a.width, first / a.width);
        if (within != 0) {
            std::printf("; %ld by more than %d", beyond, within);
        }
        std::printf("\n");
    }
    return beyond == 0 ? 0 : 1;
}
