// Draws the application icon (a blue cube with red, green and blue axes on a dark blue
// tile) at every size and depth of the icon group, and writes it out three ways: a C++
// source with the images for the program to link, the .ico file a Windows resource script
// names, and a PNG of each image to look at.
//
// Usage: icon_generator OUTPUT_CPP OUTPUT_ICO PNG_DIR
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Computes the picture as a function of position, so no artwork is read. main calls MakeImage for
// each format; that goes through Render, which averages PictureAt over sample points, and then
// reduces the colours to a palette below 32 bits. The finished Image values are only read from
// then on, by WriteCpp, WriteIco and the PNG loop. WriteIco has to encode all images before it can
// write its directory, because the entries hold lengths and offsets.
struct Rgba {
    double r, g, b, a;  // straight alpha, 0..1
};

// Pixels run row by row from the top. argb is filled at every depth; indices and palette stay
// empty at 32 bits. At 4 and 8 bits argb repeats the chosen palette colour with alpha 0 or 255, so
// the PNG shows the reduced colours too.
struct Image {
    int size;
    int bitCount;
    std::vector<std::uint32_t> argb;    // what the program links
    std::vector<std::uint8_t> indices;  // 4 and 8 bits: palette index of each pixel
    std::vector<std::uint32_t> palette;
};

// ---- The picture, in coordinates of the unit square (y downwards).

constexpr double kCos30 = 0.8660254037844386;
// Share of the tile that one model unit covers. The cube with corners at ±0.5 then spans v from
// 0.28 to 0.78 and u from about 0.28 to 0.72.
constexpr double kScale = 0.25;

struct Point {
    double u, v;
};

// X runs right and down, Z left and down, Y up. Depth is dropped, so the near corner (0.5, 0.5,
// 0.5) lands on the same point as the origin, (0.5, 0.53).
Point Project(double x, double y, double z) {
    return {0.5 + kScale * (x - z) * kCos30, 0.53 + kScale * (-y + (x + z) * 0.5)};
}

// A point is inside when it lies on the same side of all four edges. Either winding works, since
// the first nonzero sign sets the expected side. Zero means on an edge's line and is skipped, so
// border points count as inside and adjoining faces leave no gap.
bool InsideConvex(const std::array<Point, 4>& quad, Point p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point a = quad[i];
        const Point b = quad[(i + 1) % 4];
        const double cross = (b.u - a.u) * (p.v - a.v) - (b.v - a.v) * (p.u - a.u);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s != 0) {
            if (sign != 0 && s != sign) {
                return false;
            }
            sign = s;
        }
    }
    return true;
}

// Projects p onto the line through a and b. Clamping t to 0..1 keeps the nearest point on the
// segment and gives lines round ends. a and b must differ, or the division is by zero.
double DistanceToSegment(Point p, Point a, Point b) {
    const double du = b.u - a.u;
    const double dv = b.v - a.v;
    const double t =
        std::clamp(((p.u - a.u) * du + (p.v - a.v) * dv) / (du * du + dv * dv), 0.0, 1.0);
    return std::hypot(p.u - (a.u + t * du), p.v - (a.v + t * dv));
}

// The tests run from front to back and the first hit wins: the cube hides the axes and the axes
// hide the tile. size changes only the line width and the margin, not the geometry of the cube.
Rgba PictureAt(Point p, int size) {
    // The cube's three visible faces: +Y on top, +X on the right, +Z on the left.
    const std::array<Point, 4> top = {Project(-0.5, 0.5, -0.5), Project(0.5, 0.5, -0.5),
                                      Project(0.5, 0.5, 0.5), Project(-0.5, 0.5, 0.5)};
    const std::array<Point, 4> right = {Project(0.5, 0.5, -0.5), Project(0.5, 0.5, 0.5),
                                        Project(0.5, -0.5, 0.5), Project(0.5, -0.5, -0.5)};
    const std::array<Point, 4> left = {Project(-0.5, 0.5, 0.5), Project(0.5, 0.5, 0.5),
                                       Project(0.5, -0.5, 0.5), Project(-0.5, -0.5, 0.5)};
    if (InsideConvex(top, p)) {
        return {0.47, 0.63, 1.0, 1};
    }
    if (InsideConvex(right, p)) {
        return {0.10, 0.22, 0.78, 1};
    }
    if (InsideConvex(left, p)) {
        return {0.18, 0.36, 0.95, 1};
    }
    // Axes through the origin, at least a pixel wide.
    const double halfWidth = std::max(0.5 / size, 0.028);
    // In model units, so the axes stick out of the cube, which ends at 0.5; the X axis ends at u =
    // 0.5 + 0.25 * 1.55 * 0.866, about 0.84.
    const double length = 1.55;
    const Point origin = Project(0, 0, 0);
    struct Axis {
        Point end;
        Rgba color;
    };
    const Axis axes[] = {
        {Project(length, 0, 0), {1.0, 0.15, 0.1, 1}},
        {Project(0, length, 0), {0.1, 0.9, 0.2, 1}},
        {Project(0, 0, length), {0.35, 0.7, 1.0, 1}},
    };
    for (const Axis& axis : axes) {
        // Mirrors the end about the origin to draw the negative half as well. The projection is
        // linear apart from its offset, so this equals projecting the negated end.
        const Point back = {2 * origin.u - axis.end.u, 2 * origin.v - axis.end.v};
        // At 16 pixels 0.5 / 16 = 0.03125 exceeds 0.028 and the line is one pixel wide; at 24
        // pixels 0.028 applies, about 1.3 pixels.
        if (DistanceToSegment(p, back, axis.end) <= halfWidth) {
            return axis.color;
        }
    }
    // The tile: a rounded square of the demonstration's background colour.
    const double margin = size <= 16 ? 0.0 : 0.03;
    const double radius = 0.16;
    // The nearest point of an inner square, inset by margin and radius, is found first; the tile
    // is all that lies within radius of it. With margin 0.03 the inner square runs from 0.19 to
    // 0.81, so (0.05, 0.05) is 0.198 away and falls outside the rounded corner.
    const double cu = std::clamp(p.u, margin + radius, 1 - margin - radius);
    const double cv = std::clamp(p.v, margin + radius, 1 - margin - radius);
    if (std::hypot(p.u - cu, p.v - cv) <= radius) {
        return {0.0, 0.0, 0.6, 1};
    }
    return {0, 0, 0, 0};
}

// Area-averaged samples of the picture, alpha-weighted.
std::vector<Rgba> Render(int size) {
    const int samples = 4;
    std::vector<Rgba> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid in the pixel, at offsets 0.125,
                    // 0.375, 0.625 and 0.875.
                    const Point p{(x + (sx + 0.5) / samples) / size,
                                  (y + (sy + 0.5) / samples) / size};
                    const Rgba c = PictureAt(p, size);
                    // Weighting by alpha keeps transparent black from darkening edges. With 8 of
                    // 16 samples on the tile, blue sums to 4.8 and 4.8 / 8 gives back 0.6, with
                    // alpha 0.5.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            Rgba& out = pixels[static_cast<std::size_t>(y) * size + x];
            const double n = samples * samples;
            out.a = sum.a / n;
            // Avoids 0 / 0; a wholly transparent pixel keeps the zeros it was created with.
            if (sum.a > 0) {
                out.r = sum.r / sum.a;
                out.g = sum.g / sum.a;
                out.b = sum.b / sum.a;
            }
        }
    }
    return pixels;
}

// Takes alpha first, unlike the field order of Rgba. Rounding sends alpha 0.5 (127.5) to 128, the
// limit EncodeDib uses for its mask.
std::uint32_t Pack(double a, double r, double g, double b) {
    auto byte = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// The sixteen colours of the classic VGA palette, which 4-bit icons traditionally use.
std::vector<std::uint32_t> Palette16() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

// A 6 x 6 x 6 colour cube followed by a ramp of greys.
std::vector<std::uint32_t> Palette256() {
    // Channel levels are multiples of 51, and the index is 36r + 6g + b. The tile's blue, 0.6 *
    // 255 = 153, is level 3 and so matches entry 3 exactly.
    std::vector<std::uint32_t> palette;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                palette.push_back(static_cast<std::uint32_t>(r * 51) << 16 |
                                  static_cast<std::uint32_t>(g * 51) << 8 |
                                  static_cast<std::uint32_t>(b * 51));
            }
        }
    }
    // The cube takes 216 entries, leaving 40 greys from 8 to 242. A smaller cube would lengthen
    // the ramp, and past i = 41 a grey no longer fits in a byte.
    for (int i = 0; palette.size() < 256; ++i) {
        const std::uint32_t grey = static_cast<std::uint32_t>(8 + i * 6);
        palette.push_back(grey << 16 | grey << 8 | grey);
    }
    return palette;
}

// Compares squared differences weighted by how bright each channel looks, green most. Alpha is
// ignored, and a tie keeps the lower index.
int Nearest(const std::vector<std::uint32_t>& palette, const Rgba& c) {
    int best = 0;
    double bestDistance = 1e9;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double r = ((palette[i] >> 16) & 0xFF) / 255.0 - c.r;
        const double g = ((palette[i] >> 8) & 0xFF) / 255.0 - c.g;
        const double b = (palette[i] & 0xFF) / 255.0 - c.b;
        const double distance = 0.3 * r * r + 0.59 * g * g + 0.11 * b * b;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Image MakeImage(int size, int bitCount) {
    const std::vector<Rgba> pixels = Render(size);
    Image image{size, bitCount, {}, {}, {}};
    if (bitCount == 32) {
        for (const Rgba& c : pixels) {
            image.argb.push_back(Pack(c.a, c.r, c.g, c.b));
        }
        return image;
    }
    image.palette = bitCount == 4 ? Palette16() : Palette256();
    for (const Rgba& c : pixels) {
        const int index = Nearest(image.palette, c);
        image.indices.push_back(static_cast<std::uint8_t>(index));
        // Palette images have no partial alpha, so a pixel is kept when at least 8 of its 16
        // samples hit the picture.
        const bool opaque = c.a >= 0.5;
        image.argb.push_back((opaque ? 0xFF000000u : 0u) | image.palette[index]);
    }
    return image;
}

// ---- Output.

bool WriteCpp(const std::string& path, const std::vector<Image>& images) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    // The generated source needs this include for more than the types: the extern declaration of
    // appIcon there gives the const object external linkage, without which other files could not
    // link to it.
    std::fprintf(out,
                 "// The application icon's images, generated by res/icon_generator.cpp.\n"
                 "#include \"res/resource_data.h\"\n\nnamespace {\n\n");
    for (std::size_t i = 0; i < images.size(); ++i) {
        std::fprintf(out, "const std::uint32_t image%zu[] = {", i);
        for (std::size_t p = 0; p < images[i].argb.size(); ++p) {
            std::fprintf(out, "%s0x%08X,", p % 8 == 0 ? "\n    " : " ", images[i].argb[p]);
        }
        std::fprintf(out, "\n};\n\n");
    }
    std::fprintf(out, "const IconImage images[] = {\n");
    for (std::size_t i = 0; i < images.size(); ++i) {
        std::fprintf(out, "    {%d, %d, %d, image%zu},\n", images[i].size, images[i].size,
                     images[i].bitCount, i);
    }
    std::fprintf(out, "};\n\n}  // namespace\n\nconst IconGroup appIcon = {images, %zu};\n",
                 images.size());
    // Closing flushes what is still buffered, so a failure at that point, such as a full disk,
    // reaches the caller.
    return std::fclose(out) == 0;
}

// libpng hands over the stream in pieces, so each is appended to the vector registered with
// png_set_write_fn.
void PngToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* buffer = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    buffer->insert(buffer->end(), data, data + length);
}

// Nothing is buffered on the way to the vector. A null callback would make libpng fall back to its
// default, which treats the pointer as a FILE.
void PngFlush(png_structp) {}

// The image as an RGBA PNG; empty on failure.
std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> encoded;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &encoded, PngToMemory, PngFlush);
    png_set_IHDR(png, info, image.size, image.size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(image.size) * 4);
    for (int y = 0; y < image.size; ++y) {
        for (int x = 0; x < image.size; ++x) {
            const std::uint32_t p = image.argb[static_cast<std::size_t>(y) * image.size + x];
            // PNG wants bytes in the order red, green, blue, alpha with straight alpha, so
            // 0xFF000099 becomes 00 00 99 FF.
            row[x * 4 + 0] = static_cast<std::uint8_t>(p >> 16);
            row[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
            row[x * 4 + 2] = static_cast<std::uint8_t>(p);
            row[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return encoded;
}

// Low byte first, as icon files require; shifting makes the result independent of the host's byte
// order.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A device-independent bitmap as an icon holds it: header of doubled height, palette,
// colour rows and the AND mask (1 = transparent), both bottom-up and padded to 4 bytes.
std::vector<std::uint8_t> EncodeDib(const Image& image) {
    const int size = image.size;
    std::vector<std::uint8_t> out;
    // Rounds the bits up to whole 32-bit words: 24 pixels at 4 bits are 96 bits, or 12 bytes, and
    // their mask row takes 4.
    const int colorRow = (size * image.bitCount + 31) / 32 * 4;
    const int maskRow = (size + 31) / 32 * 4;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(size * 2));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(image.bitCount));
    Put32(out, 0);
    // Counts colour and mask rows but not header or palette: 32 pixels at 32 bits give (128 + 4) *
    // 32 = 4224.
    Put32(out, static_cast<std::uint32_t>((colorRow + maskRow) * size));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(image.palette.size()));
    Put32(out, 0);
    for (std::uint32_t color : image.palette) {
        Put32(out, color & 0xFFFFFF);  // blue, green, red, 0 in memory order
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(colorRow), 0);
        for (int x = 0; x < size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * size + x;
            if (image.bitCount == 32) {
                const std::uint32_t p = image.argb[i];
                row[x * 4 + 0] = static_cast<std::uint8_t>(p);
                row[x * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
                row[x * 4 + 2] = static_cast<std::uint8_t>(p >> 16);
                row[x * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
            } else if (image.bitCount == 8) {
                row[x] = image.indices[i];
            } else {
                // Two pixels share a byte, the left one in the high half: indices 4 and 15 make
                // 0x4F. The OR relies on the row starting as zeros.
                row[x / 2] |= static_cast<std::uint8_t>(image.indices[i] << (x % 2 == 0 ? 4 : 0));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow), 0);
        for (int x = 0; x < size; ++x) {
            if ((image.argb[static_cast<std::size_t>(y) * size + x] >> 24) < 128) {
                // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1.
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Binary mode keeps Windows from expanding 0x0A bytes. If the file cannot be opened, the write
// does nothing and the result is false.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The icon file: directory, one entry per image, then the images (the 256-pixel one as PNG).
bool WriteIco(const std::string& path, const std::vector<Image>& images) {
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const Image& image : images) {
        encoded.push_back(image.size >= 256 ? EncodePng(image) : EncodeDib(image));
        // Only EncodePng can return nothing, and then no icon file is written.
        if (encoded.back().empty()) {
            return false;
        }
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(images.size()));
    // Data starts after the 6-byte header and 16 bytes per entry: 13 images give 214. The first,
    // 48 pixels at 4 bits, takes 1640 bytes, so the second starts at 1854.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const Image& image = images[i];
        // Width and height are single bytes, in which 0 stands for 256.
        out.push_back(static_cast<std::uint8_t>(image.size >= 256 ? 0 : image.size));
        out.push_back(static_cast<std::uint8_t>(image.size >= 256 ? 0 : image.size));
        out.push_back(static_cast<std::uint8_t>(image.bitCount == 4 ? 16 : 0));
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(image.bitCount));
        Put32(out, static_cast<std::uint32_t>(encoded[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    // Must follow the order of the directory loop, since the offsets were added up in that order.
    for (const auto& bytes : encoded) {
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return WriteFile(path, out);
}

}  // namespace

// Returns 2 for wrong arguments and 1 at the first failed write, leaving earlier outputs in place.
// PNG_DIR must already exist, as opening a file does not create folders.
int main(int argc, char* argv[]) {
    // --largest N keeps the program's copy of the icon (OUTPUT_CPP) to the images of up to N
    // pixels, for a program that never shows a larger one; the icon file and the PNG images
    // have them all.
    int largest = 0;
    if (argc == 6 && std::string(argv[4]) == "--largest") {
        largest = std::atoi(argv[5]);
    }
    // No format is below 16 pixels, so this limit keeps the program's list from being empty. It
    // also rejects text that is no number, which atoi turns into 0.
    if ((argc != 4 && argc != 6) || (argc == 6 && largest < 16)) {
        std::fprintf(stderr, "usage: %s OUTPUT_CPP OUTPUT_ICO PNG_DIR [--largest N]\n", argv[0]);
        return 2;
    }
    struct Format {
        int size;
        int bitCount;
    };
    // The order of the icon group.
    const Format formats[] = {{48, 4}, {32, 4},   {24, 4},  {16, 4},  {48, 8},  {32, 8}, {24, 8},
                              {16, 8}, {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};
    std::vector<Image> images;
    for (const Format& format : formats) {
        images.push_back(MakeImage(format.size, format.bitCount));
    }
    std::vector<Image> programImages;
    for (const Image& image : images) {
        if (largest == 0 || image.size <= largest) {
            programImages.push_back(image);
        }
    }
    if (!WriteCpp(argv[1], programImages)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    if (!WriteIco(argv[2], images)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    for (const Image& image : images) {
        // Both size and depth go into the name, as in app_icon_48_4.png, because sizes repeat
        // across depths.
        const std::string path = std::string(argv[3]) + "/app_icon_" + std::to_string(image.size) +
                                 "_" + std::to_string(image.bitCount) + ".png";
        if (!WriteFile(path, EncodePng(image))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
