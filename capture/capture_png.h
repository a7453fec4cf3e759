// The frames of vestrimo-capture as PNG files: 8-bit RGB, top row first, written whole or
// not at all (see OutputFile).
#pragma once

#include <filesystem>
#include <string>

#include "capture/capture_frame.h"

// Writes the frame as an 8-bit RGB PNG. On failure returns false and says which file and why
// in `error`; nothing is left at the path that was not there before.
bool WritePng(const std::filesystem::path& path, const CaptureFrame& frame, std::string* error);
