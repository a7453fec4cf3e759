// PNG output of vestrimo-capture: stb_image_write encodes the frame in memory and hands the
// bytes to our callback, so that the file handling and its errors stay ours.
#include "capture/capture_png.h"

#include <cstdint>
#include <vector>

#include "capture/capture_output_file.h"

// Only the in-memory encoder: files are ours to write.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

void WriteEncoded(void* context, void* data, int size) {
    static_cast<OutputFile*>(context)->Write(data, static_cast<std::size_t>(size));
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const CaptureFrame& frame, std::string* error) {
    // The frames are opaque: the alpha byte of each pixel is dropped, and the rows are turned
    // top first.
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
    std::vector<std::uint8_t> rgb(rowBytes * static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* from = frame.Row(y);
        std::uint8_t* to = rgb.data() + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < frame.width; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    OutputFile file;
    if (!file.Open(path, error)) {
        return false;
    }
    if (stbi_write_png_to_func(WriteEncoded, &file, frame.width, frame.height, 3, rgb.data(),
                               static_cast<int>(rowBytes)) == 0) {
        file.Abandon();
        *error = "cannot write " + path.string() + ": cannot encode the PNG (out of memory)";
        return false;
    }
    return file.Commit(error);
}
