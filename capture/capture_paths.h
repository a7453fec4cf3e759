// Where vestrimo-capture writes: the output directory, the frames' names in it, and the check
// that the GIF is not one of them under another spelling.
#pragma once

#include <filesystem>
#include <string>

// DIR/frame-0001.png for frame 1, and so on.
std::filesystem::path FramePath(const std::filesystem::path& dir, int frame);

// True if `file` is the path of one of frames 1 to `frames` in `dir`, however either is
// spelt: relative or absolute, with "." or ".." or doubled separators, through symbolic links
// that exist by now.
bool IsFramePath(const std::filesystem::path& file, const std::filesystem::path& dir, int frames);

// Makes the directory if it is missing (not its parents) and checks that it takes new files.
// On failure says why in `error`.
bool PrepareOutDir(const std::filesystem::path& dir, std::string* error);
