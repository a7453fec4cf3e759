// The animated GIF of vestrimo-capture, written frame by frame under a temporary name and
// renamed into place when closed (see OutputFile). Needs giflib: a build without it has the
// same interface, and Open then says that this build cannot write GIFs.
#pragma once

#include <filesystem>
#include <string>

#include "capture/capture_frame.h"
#include "capture/capture_output_file.h"

// False in a build without giflib.
extern const bool kGifAvailable;

struct GifFileType;

// Written frame by frame, so that a long run needs no more memory than one frame. Each frame
// gets a palette of its own: its exact colours when there are at most 256, else a quantised
// one.
class GifAnimation {
public:
    GifAnimation() = default;
    // An animation not closed is abandoned: nothing is left at its path.
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Starts the file; `delayMs` is how long each frame shows (kept in hundredths).
    bool Open(const std::filesystem::path& path, int delayMs, std::string* error);
    // Frames after the first must have the first one's size.
    bool Add(const CaptureFrame& frame, std::string* error);
    // Ends the file and puts it in place; an animation without frames gets one black pixel.
    bool Close(std::string* error);

private:
    bool Begin(int width, int height, std::string* error);
    bool Fail(const std::string& why, std::string* error);
    void Abandon();

    std::filesystem::path path_;
    OutputFile file_;
    GifFileType* gif_ = nullptr;
    int delay_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool begun_ = false;
};
