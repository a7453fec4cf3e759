// PNG and animated GIF output of vestrimo-capture (libpng, giflib).
#include "app/capture_files.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Pictures are turned into files along two separate paths. A still picture goes to libpng as a
// table of row pointers and is finished in one call. An animation keeps a giflib handle open
// between calls: Open has to succeed first, the first Add fixes the screen size and writes the
// header through Begin, each Add then writes one image with its palette, and Close ends the file.
// The public functions report failure as false plus a message in the caller's string.
std::string GifError(const char* what, int code) {
    return std::string(what) + ": " + GifErrorString(code);
}

// The libpng part, kept free of objects with destructors: libpng reports an error by jumping
// back to the setjmp, past everything in between.
bool WritePngRows(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // One test covers both allocations, since info stays null when png could not be made.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Reached a second time, with a nonzero value, when a libpng call below fails. Both pointers
    // are set before this point and not changed after it, so they still hold good values for the
    // clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The pictures are opaque: the fourth byte of each pixel is dropped.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_rows(png, rows, height);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const headless::Picture& picture, std::string* error) {
    // The row table is built here, outside WritePngRows, so that a libpng jump cannot skip the
    // vector's destructor.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(picture.Row(y));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WritePngRows(file, static_cast<png_uint_32>(picture.width),
                                      static_cast<png_uint_32>(picture.height), rows.data());
    // fclose stands first so that the file is closed even when writing failed. It also flushes, so
    // a full disk may show only here; errno is quoted only when fclose is what failed.
    if (std::fclose(file) != 0 || !written) {
        *error = "cannot write " + path + (written ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

GifAnimation::~GifAnimation() {
    // Reports nothing: a caller that wants to know whether the file was completed has to call
    // Close, which leaves gif_ null.
    if (gif_ != nullptr) {
        EGifCloseFile(gif_, nullptr);
    }
}

bool GifAnimation::Open(const std::string& path, int delayMs, std::string* error) {
    // Opened here rather than by giflib, which would make the file readable by its owner only.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    int code = 0;
    gif_ = EGifOpenFileHandle(fd, &code);
    if (gif_ == nullptr) {
        // Without a giflib handle the descriptor is still ours to close; otherwise EGifCloseFile
        // closes it.
        close(fd);
        *error = "cannot write " + path + ": " + GifErrorString(code);
        return false;
    }
    // The loop and delay extensions belong to GIF89a, and the version has to be chosen before the
    // screen descriptor is written.
    EGifSetGifVersion(gif_, true);
    // Rounds to the nearest hundredth of a second: 40 ms gives 4, 44 gives 4, 45 gives 5.
    delay_ = (delayMs + 5) / 10;
    return true;
}

bool GifAnimation::Begin(int width, int height, std::string* error) {
    width_ = width;
    height_ = height;
    begun_ = true;
    // No global palette is passed, because each frame brings its own.
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
        *error = GifError("GIF screen", gif_->Error);
        return false;
    }
    // Loop for ever.
    const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        *error = GifError("GIF loop", gif_->Error);
        return false;
    }
    return true;
}

bool GifAnimation::Add(const headless::Picture& picture, std::string* error) {
    if (!begun_ && !Begin(picture.width, picture.height, error)) {
        return false;
    }
    if (picture.width != width_ || picture.height != height_) {
        *error = "GIF frame of another size";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    std::vector<GifByteType> indexes(count);
    std::vector<GifColorType> colors;
    std::unordered_map<std::uint32_t, GifByteType> known;
    // Tries for an exact palette first. A size of 257 is the mark for too many colours and also
    // ends this outer loop.
    for (int y = 0; y < height_ && colors.size() <= 256; ++y) {
        const std::uint8_t* p = picture.Row(y);
        for (int x = 0; x < width_; ++x, p += 4) {
            // Packs red, green and blue into one number and leaves alpha out: 16, 32, 48 gives
            // 0x302010.
            const std::uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
            auto it = known.find(key);
            if (it == known.end()) {
                if (colors.size() == 256) {
                    colors.push_back({});  // one too many: quantise below
                    break;
                }
                // The index is the palette size before the colour is appended, so it equals the
                // colour's position; the test above keeps it at 255 or less.
                it = known.emplace(key, static_cast<GifByteType>(colors.size())).first;
                colors.push_back(GifColorType{p[0], p[1], p[2]});
            }
            indexes[static_cast<std::size_t>(y) * width_ + x] = it->second;
        }
    }
    if (colors.size() > 256) {
        // giflib quantises from separate colour planes and rewrites all of indexes, so the partial
        // result of the exact attempt is dropped.
        std::vector<GifByteType> red(count), green(count), blue(count);
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* p = picture.Row(y);
            for (int x = 0; x < width_; ++x, p += 4) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                red[i] = p[0];
                green[i] = p[1];
                blue[i] = p[2];
            }
        }
        int size = 256;
        colors.assign(256, GifColorType{});
        if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_), &size,
                              red.data(), green.data(), blue.data(), indexes.data(),
                              colors.data()) == GIF_ERROR) {
            *error = "GIF palette: cannot quantise the frame";
            return false;
        }
        // On return size holds the number of palette entries in use, which can be below 256.
        colors.resize(static_cast<std::size_t>(size));
    }
    // A GIF palette has a power-of-two size.
    int mapSize = 2;
    // Five colours go from 2 through 4 to 8; a single colour still gets 2 entries. The black
    // padding added below is not referenced by any pixel.
    while (mapSize < static_cast<int>(colors.size())) {
        mapSize *= 2;
    }
    colors.resize(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    if (map == nullptr) {
        *error = "GIF palette: out of memory";
        return false;
    }

    GraphicsControlBlock control{};
    // Each frame is opaque and covers the whole screen, so nothing has to be erased before the
    // next one.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto extensionSize = EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it goes first. The chain and the
    // row loop stop at the first failure.
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize),
                               extension) != GIF_ERROR &&
              EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) != GIF_ERROR;
    for (int y = 0; ok && y < height_; ++y) {
        ok = EGifPutLine(gif_, indexes.data() + static_cast<std::size_t>(y) * width_, width_) !=
             GIF_ERROR;
    }
    // giflib keeps its own copy of the map for the image, so this one is freed on success and
    // failure alike.
    GifFreeMapObject(map);
    if (!ok) {
        *error = GifError("GIF frame", gif_->Error);
    }
    return ok;
}

bool GifAnimation::Close(std::string* error) {
    // Nothing was opened, or Close has already run.
    if (gif_ == nullptr) {
        return true;
    }
    if (!begun_) {
        headless::Picture black;
        black.width = 1;
        black.height = 1;
        black.rgba = {0, 0, 0, 255};
        // Going through Add also writes the screen descriptor and loop block that no frame has
        // caused yet.
        if (!Add(black, error)) {
            EGifCloseFile(gif_, nullptr);
            gif_ = nullptr;
            return false;
        }
    }
    int code = 0;
    const int result = EGifCloseFile(gif_, &code);
    // The handle is gone after EGifCloseFile, so the error is taken from code, and the pointer is
    // cleared before the result is looked at to keep the destructor from closing it again.
    gif_ = nullptr;
    if (result == GIF_ERROR) {
        *error = GifError("GIF end", code);
        return false;
    }
    return true;
}
