// frame-compare [OPTIONS] A B: whether two pictures (PNG, PPM, anything stb_image reads) have
// the same size and the same red, green and blue in every pixel. Exit status 0 when they agree,
// 1 when they do not, 2 on bad arguments or a picture that cannot be read. Pixels that differ
// at all are counted on standard output (how many, by how much at most, where the first is),
// also when they stay within the allowance. Options, for pictures drawn another way:
//   --within N        a pixel agrees when no channel differs by more than N (default 0)
//   --share PERCENT   enough pixels must agree, not all (default 100)
//   --except X,Y,W,H  leave out a rectangle (top row 0), where the one picture adds drawing
//   --expect X,Y,RRGGBB  A's pixel there must be that colour, within N
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

struct Options {
    int within = 0;
    double share = 100.0;
    bool except = false;
    int box[4] = {0, 0, 0, 0};
    bool expect = false;
    int at[2] = {0, 0};
    int color[3] = {0, 0, 0};
    const char* a = nullptr;
    const char* b = nullptr;
};

bool ParseOptions(int argc, char* argv[], Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--within" && value != nullptr) {
            o->within = std::atoi(value);
        } else if (arg == "--share" && value != nullptr) {
            o->share = std::atof(value);
        } else if (arg == "--except" && value != nullptr) {
            o->except = std::sscanf(value, "%d,%d,%d,%d", &o->box[0], &o->box[1], &o->box[2],
                                    &o->box[3]) == 4;
            if (!o->except) {
                return false;
            }
        } else if (arg == "--expect" && value != nullptr) {
            unsigned int rgb = 0;
            o->expect = std::sscanf(value, "%d,%d,%x", &o->at[0], &o->at[1], &rgb) == 3;
            if (!o->expect) {
                return false;
            }
            o->color[0] = static_cast<int>(rgb >> 16 & 0xFF);
            o->color[1] = static_cast<int>(rgb >> 8 & 0xFF);
            o->color[2] = static_cast<int>(rgb & 0xFF);
        } else if (arg.rfind("--", 0) != 0 && o->a == nullptr) {
            o->a = argv[i];
            continue;
        } else if (arg.rfind("--", 0) != 0 && o->b == nullptr) {
            o->b = argv[i];
            continue;
        } else {
            return false;
        }
        ++i;
    }
    return o->b != nullptr;
}

bool Near(const stbi_uc* a, const int* b, int within) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(a[c]) - b[c]) > within) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    Options o;
    if (!ParseOptions(argc, argv, &o)) {
        std::fprintf(stderr,
                     "usage: frame-compare [--within N] [--share PERCENT] [--except X,Y,W,H] "
                     "[--expect X,Y,RRGGBB] A B\n");
        return 2;
    }
    Picture a;
    Picture b;
    if (!Load(o.a, &a) || !Load(o.b, &b)) {
        return 2;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("%s is %dx%d, %s is %dx%d\n", o.a, a.width, a.height, o.b, b.width, b.height);
        return 1;
    }
    long compared = 0;
    long differing = 0;
    long beyond = 0;
    long first = -1;
    int largest = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (o.except && x >= o.box[0] && x < o.box[0] + o.box[2] && y >= o.box[1] &&
                y < o.box[1] + o.box[3]) {
                continue;
            }
            ++compared;
            const long i = static_cast<long>(y) * a.width + x;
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
            beyond += difference > o.within;
            largest = difference > largest ? difference : largest;
        }
    }
    if (differing != 0) {
        std::printf("%ld of %ld pixels differ, by %d at most, the first at (%ld, %ld)", differing,
                    compared, largest, first % a.width, first / a.width);
        if (o.within != 0) {
            std::printf("; %ld by more than %d", beyond, o.within);
        }
        std::printf("\n");
    }
    const double agreeing = compared > 0 ? 100.0 * (compared - beyond) / compared : 100.0;
    int status = beyond != 0 && agreeing < o.share ? 1 : 0;
    if (o.expect) {
        if (o.at[0] < 0 || o.at[0] >= a.width || o.at[1] < 0 || o.at[1] >= a.height) {
            std::printf("(%d, %d) lies outside %s\n", o.at[0], o.at[1], o.a);
            return 1;
        }
        const stbi_uc* p = a.rgb + 3 * (static_cast<long>(o.at[1]) * a.width + o.at[0]);
        if (!Near(p, o.color, o.within)) {
            std::printf("%s at (%d, %d) is %02x%02x%02x, not %02x%02x%02x\n", o.a, o.at[0], o.at[1],
                        p[0], p[1], p[2], o.color[0], o.color[1], o.color[2]);
            status = 1;
        }
    }
    return status;
}
