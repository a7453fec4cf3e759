// The files vestrimo-capture writes: one PNG per frame and an animated GIF of all of them.
// Pictures come as the headless backend publishes them (RGBA, bottom row first).
#pragma once

#include <gif_lib.h>

#include <string>

#include "platform/headless/headless_control.h"

// Writes the picture as an 8-bit RGB PNG. On failure returns false and says why in `error`.
bool WritePng(const std::string& path, const headless::Picture& picture, std::string* error);

// An animated GIF written frame by frame, so that a long run needs no more memory than one
// frame. Each frame gets a palette of its own: its exact colours when there are at most 256,
// else a quantised one.
class GifAnimation {
public:
    GifAnimation() = default;
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Creates the file; `delayMs` is how long each frame shows (kept in hundredths).
    bool Open(const std::string& path, int delayMs, std::string* error);
    // Frames after the first must have the first one's size.
    bool Add(const headless::Picture& picture, std::string* error);
    // Ends the file; an animation without frames gets one black pixel.
    bool Close(std::string* error);

private:
    bool Begin(int width, int height, std::string* error);

    GifFileType* gif_ = nullptr;
    int delay_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool begun_ = false;
};
