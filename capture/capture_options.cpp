// Parsing vestrimo-capture's options. The version comes from the build (VESTRIMO_VERSION,
// the project's version), so that it is written in one place only.
#include "capture/capture_options.h"

#include <charconv>

#include "capture/capture_gif.h"

// Turns the command line into CaptureOptions and supplies the texts for help and version.
// ParseCaptureOptions reads from left to right and returns at the first help, version or error, so
// "--help --bogus" gives Help but "--bogus --help" gives Bad. Both the usage text and the parser
// follow kGifAvailable, so a build without GIF support says so in either place.
std::string CaptureUsage() {
    return std::string(
               "usage: vestrimo-capture [--frames N] [--out DIR] [--gif FILE]\n"
               "       vestrimo-capture --help | --version\n"
               "Runs the Vestrimo demonstration without a display and writes its frames.\n"
               "  --frames N   frames to render, 1 or more (default 100)\n"
               "  --out DIR    write each frame as DIR/frame-0001.png ...\n"
               "  --gif FILE   write the frames as an animated GIF, 40 ms a frame") +
           (kGifAvailable ? "" : " (not available in this build)") +
           "\n"
           "  --help       show this help and exit\n"
           "  --version    show the version and exit\n";
}

std::string CaptureVersion() {
    return "vestrimo-capture " VESTRIMO_VERSION;
}

// Options not given keep their defaults, and a repeated one takes its last value. On Bad, values
// read earlier have already been stored.
CommandLine ParseCaptureOptions(int argc, char* argv[], CaptureOptions* options,
                                std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            return CommandLine::Help;
        }
        if (option == "--version") {
            return CommandLine::Version;
        }
        if (option != "--frames" && option != "--out" && option != "--gif") {
            *error = "unknown option '" + option + "'";
            return CommandLine::Bad;
        }
        if (i + 1 >= argc) {
            *error = option + " needs a value";
            return CommandLine::Bad;
        }
        // Takes the next argument whatever it looks like: "--out --help" names a directory called
        // "--help".
        const std::string value = argv[++i];
        if (option == "--frames") {
            int frames = 0;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), frames);
            // "12x" stops before the end, "abc" and an empty value do not parse, and a number too
            // large for int sets ec; 0 and negatives fail the last test.
            if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
                *error = "--frames needs a whole number, 1 or more, not '" + value + "'";
                return CommandLine::Bad;
            }
            options->frames = frames;
        } else if (value.empty()) {
            *error = option + " needs a non-empty value";
            // An empty path means no output in CaptureOptions, so accepting one would silently
            // write nothing.
            return CommandLine::Bad;
        } else if (option == "--out") {
            options->outDir = value;
        } else if (!kGifAvailable) {
            *error = "--gif is not available in this build (it was built without giflib)";
            return CommandLine::Bad;
        } else {
            options->gifPath = value;
        }
    }
    return CommandLine::Run;
}
