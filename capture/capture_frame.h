// A presented frame as vestrimo-capture receives it: a view of the RGBA bytes that OpenGL
// reads back, bottom row first. It owns nothing; the bytes live as long as the call.
#pragma once

#include <cstddef>
#include <cstdint>

struct CaptureFrame {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;

    // Row y counted from the top, as the window shows it.
    const std::uint8_t* Row(int y) const {
        return rgba + static_cast<std::size_t>(height - 1 - y) * width * 4;
    }
};
