// Animated GIF output of vestrimo-capture through giflib. giflib hands the encoded bytes to
// our output function, so the temporary file, its errors and their messages stay ours.
#include <gif_lib.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "capture/capture_gif.h"

// Turns RGBA frames into an animated GIF, with giflib encoding and an OutputFile storing the
// bytes. Open creates both, the first Add writes the header through Begin, later ones append an
// image each, and Close ends the stream before the file is renamed into place. An error once the
// file is open goes through Fail, which drops the whole animation and leaves gif_ null, so Add and
// Close then report "not open" until Open is called again.
const bool kGifAvailable = true;

namespace {

// UserData is the &file_ given to EGifOpen; it stays valid because GifAnimation cannot be copied.
// Returning 0 rather than size is how giflib learns that the write failed.
int WriteEncoded(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* file = static_cast<OutputFile*>(gif->UserData);
    return file->Write(bytes, static_cast<std::size_t>(size)) ? size : 0;
}

}  // namespace

GifAnimation::~GifAnimation() {
    Abandon();
}

void GifAnimation::Abandon() {
    // giflib writes its trailer while closing, so it must go before the file it writes to. After a
    // successful Close both steps do nothing.
    if (gif_ != nullptr) {
        EGifCloseFile(gif_, nullptr);
        gif_ = nullptr;
    }
    file_.Abandon();
}

// Says which file and why: the cause of a failed write if there was one (giflib knows only
// that the write failed), giflib's own message otherwise.
bool GifAnimation::Fail(const std::string& why, std::string* error) {
    // Copied before Abandon, whose closing writes could themselves fail and record a different
    // cause.
    const std::string cause = file_.WriteFailure().empty() ? why : file_.WriteFailure();
    Abandon();
    *error = "cannot write " + path_.string() + ": " + cause;
    return false;
}

bool GifAnimation::Open(const std::filesystem::path& path, int delayMs, std::string* error) {
    Abandon();
    path_ = path;
    begun_ = false;
    // OutputFile has already written the message, so Fail is not needed here.
    if (!file_.Open(path, error)) {
        return false;
    }
    int code = 0;
    gif_ = EGifOpen(&file_, WriteEncoded, &code);
    if (gif_ == nullptr) {
        return Fail(GifErrorString(code), error);
    }
    // The extensions for looping and delay belong to GIF89, and the version must be set before the
    // screen descriptor writes the header.
    EGifSetGifVersion(gif_, true);
    // Rounds to the nearest hundredth: 44 ms gives 4, 45 ms gives 5, and less than 5 ms gives 0.
    delay_ = (delayMs + 5) / 10;
    return true;
}

bool GifAnimation::Begin(int width, int height, std::string* error) {
    width_ = width;
    height_ = height;
    begun_ = true;
    // No global palette is passed, because each image brings its own.
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
        return Fail(GifErrorString(gif_->Error), error);
    }
    // Loop for ever.
    const GifByteType loop[] = {1, 0, 0};
    // 11 and 3 are the byte lengths of the two blocks. The chain stops at the first call that
    // fails.
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 3, loop) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        return Fail(GifErrorString(gif_->Error), error);
    }
    return true;
}

bool GifAnimation::Add(const CaptureFrame& frame, std::string* error) {
    if (gif_ == nullptr) {
        *error = "cannot write " + path_.string() + ": not open";
        return false;
    }
    if (!begun_ && !Begin(frame.width, frame.height, error)) {
        return false;
    }
    if (frame.width != width_ || frame.height != height_) {
        return Fail("a frame of another size", error);
    }
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    std::vector<GifByteType> indexes(count);
    std::vector<GifColorType> colors;
    std::unordered_map<std::uint32_t, GifByteType> known;
    // Tries for an exact palette, numbering colours in order of appearance, and gives up as soon
    // as a 257th turns up.
    for (int y = 0; y < height_ && colors.size() <= 256; ++y) {
        const std::uint8_t* p = frame.Row(y);
        for (int x = 0; x < width_; ++x, p += 4) {
            // Packs red, green and blue into one key and ignores alpha: (255, 128, 0) gives 255 +
            // 128 * 256 = 33023.
            const std::uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
            auto it = known.find(key);
            if (it == known.end()) {
                if (colors.size() == 256) {
                    colors.push_back({});  // one too many: quantise below
                    break;
                }
                // The size is at most 255 here, so the index fits in a byte.
                it = known.emplace(key, static_cast<GifByteType>(colors.size())).first;
                colors.push_back(GifColorType{p[0], p[1], p[2]});
            }
            indexes[static_cast<std::size_t>(y) * width_ + x] = it->second;
        }
    }
    // Exactly 256 colours remain exact. Beyond that, the quantiser refills indexes completely, so
    // the partial result above does not matter.
    if (colors.size() > 256) {
        std::vector<GifByteType> red(count), green(count), blue(count);
        for (int y = 0; y < height_; ++y) {
            const std::uint8_t* p = frame.Row(y);
            for (int x = 0; x < width_; ++x, p += 4) {
                const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
                red[i] = p[0];
                green[i] = p[1];
                blue[i] = p[2];
            }
        }
        // Holds the palette's capacity on entry and the number of colours used on return.
        int size = 256;
        colors.assign(256, GifColorType{});
        if (GifQuantizeBuffer(static_cast<unsigned>(width_), static_cast<unsigned>(height_), &size,
                              red.data(), green.data(), blue.data(), indexes.data(),
                              colors.data()) == GIF_ERROR) {
            return Fail("cannot quantise the frame's colours", error);
        }
        colors.resize(static_cast<std::size_t>(size));
    }
    // A GIF palette has a power-of-two size.
    int mapSize = 2;
    // 5 colours give 8 entries and 256 stay 256; the black padding is not referred to by any
    // pixel.
    while (mapSize < static_cast<int>(colors.size())) {
        mapSize *= 2;
    }
    colors.resize(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
    ColorMapObject* map = GifMakeMapObject(mapSize, colors.data());
    if (map == nullptr) {
        return Fail("out of memory", error);
    }

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const auto extensionSize = EGifGCBToExtension(&control, extension);
    // The control block applies to the image that follows it, so it has to be written first.
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize),
                               extension) != GIF_ERROR &&
              EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) != GIF_ERROR;
    for (int y = 0; ok && y < height_; ++y) {
        ok = EGifPutLine(gif_, indexes.data() + static_cast<std::size_t>(y) * width_, width_) !=
             GIF_ERROR;
    }
    // Freed on success and failure alike, before Fail can return.
    GifFreeMapObject(map);
    return ok || Fail(GifErrorString(gif_->Error), error);
}

bool GifAnimation::Close(std::string* error) {
    if (gif_ == nullptr) {
        *error = "cannot write " + path_.string() + ": not open";
        return false;
    }
    // Goes through Add so that the header is written too.
    if (!begun_) {
        const std::uint8_t black[] = {0, 0, 0, 255};
        if (!Add(CaptureFrame{1, 1, black}, error)) {
            return false;
        }
    }
    int code = 0;
    const int result = EGifCloseFile(gif_, &code);
    // Cleared before Fail, whose Abandon would otherwise close the handle a second time.
    gif_ = nullptr;
    if (result == GIF_ERROR) {
        return Fail(GifErrorString(code), error);
    }
    // Must follow giflib's close, which writes the last bytes. Commit also refuses if any earlier
    // write failed.
    return file_.Commit(error);
}
