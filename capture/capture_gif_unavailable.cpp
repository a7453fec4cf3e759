// The GIF writer of a build without giflib: --gif is refused up front, and Open says why
// should anything call it all the same.
#include "capture/capture_gif.h"

const bool kGifAvailable = false;

GifAnimation::~GifAnimation() = default;

bool GifAnimation::Open(const std::filesystem::path&, int, std::string* error) {
    *error = "--gif is not available in this build (it was built without giflib)";
    return false;
}

bool GifAnimation::Add(const CaptureFrame&, std::string* error) {
    return Open(path_, 0, error);
}

bool GifAnimation::Close(std::string*) {
    return true;
}
