// The command line of vestrimo-capture: what it reads, its usage text and its version line.
#pragma once

#include <string>

struct CaptureOptions {
    int frames = 100;
    std::string outDir;   // empty: no PNGs
    std::string gifPath;  // empty: no GIF
};

// What the command line asks for.
enum class CommandLine { Run, Help, Version, Bad };

// Reads argv into `options`. For Bad, `error` holds one line saying why; for Help and
// Version nothing is to be run.
CommandLine ParseCaptureOptions(int argc, char* argv[], CaptureOptions* options,
                                std::string* error);

// The usage, ending in a newline.
std::string CaptureUsage();
// "vestrimo-capture" and the project's version.
std::string CaptureVersion();
