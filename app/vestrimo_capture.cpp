// vestrimo-capture: the demonstration's application and dialog on the headless backend. It
// runs a given number of frames on the virtual clock, writes each presented frame as a PNG
// and all of them as an animated GIF, then closes the dialog as the user would.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/capture_files.h"
#include "platform/backend.h"
#include "platform/framework/win_app.h"
#include "platform/headless/headless_control.h"

namespace {

constexpr int kFramePeriodMs = 40;

struct Options {
    int frames = 100;
    std::string outDir;   // empty: no PNGs
    std::string gifPath;  // empty: no GIF
};

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: vestrimo-capture [--frames N] [--out DIR] [--gif FILE]\n"
                 "  --frames N   frames to render, 1 or more (default 100)\n"
                 "  --out DIR    write each frame as DIR/frame-0001.png ...\n"
                 "  --gif FILE   write the frames as an animated GIF, 40 ms a frame\n");
}

// Returns 0 on success, else the exit status, having said why.
int ParseOptions(int argc, char* argv[], Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            Usage(stdout);
            return -1;
        }
        if (option != "--frames" && option != "--out" && option != "--gif") {
            std::fprintf(stderr, "vestrimo-capture: unknown option '%s'\n", argv[i]);
            Usage(stderr);
            return 2;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "vestrimo-capture: %s needs a value\n", argv[i]);
            Usage(stderr);
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "--frames") {
            int frames = 0;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), frames);
            if (ec != std::errc() || end != value.data() + value.size() || frames < 1) {
                std::fprintf(stderr,
                             "vestrimo-capture: --frames needs a whole number, 1 or more, "
                             "not '%s'\n",
                             value.c_str());
                return 2;
            }
            options->frames = frames;
        } else if (value.empty()) {
            std::fprintf(stderr, "vestrimo-capture: %s needs a non-empty value\n", option.c_str());
            return 2;
        } else if (option == "--out") {
            options->outDir = value;
        } else {
            options->gifPath = value;
        }
    }
    return 0;
}

// The output directory must be there, or be made, and take files.
bool PrepareOutDir(const std::string& dir) {
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "vestrimo-capture: cannot create directory %s: %s\n", dir.c_str(),
                     std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "vestrimo-capture: %s is not a directory\n", dir.c_str());
        return false;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        std::fprintf(stderr, "vestrimo-capture: cannot write to directory %s: %s\n", dir.c_str(),
                     std::strerror(errno));
        return false;
    }
    return true;
}

std::string FramePath(const std::string& dir, int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04d.png", frame);
    return dir + "/" + name;
}

}  // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (const int status = ParseOptions(argc, argv, &options); status != 0) {
        return status < 0 ? 0 : status;
    }
    if (!options.outDir.empty() && !PrepareOutDir(options.outDir)) {
        return 2;
    }
    GifAnimation gif;
    std::string error;
    if (!options.gifPath.empty() && !gif.Open(options.gifPath, kFramePeriodMs, &error)) {
        std::fprintf(stderr, "vestrimo-capture: %s\n", error.c_str());
        return 2;
    }

    // Each presented frame is written as it comes; after the last one, or at the first
    // failure, the dialog is closed, which ends the application.
    int presented = 0;
    long timers = 0;
    bool failed = false;
    headless::SetPresentObserver([&](HWND window, const headless::Picture& picture) {
        if (failed || presented == options.frames) {
            return;
        }
        ++presented;
        if ((!options.outDir.empty() &&
             !WritePng(FramePath(options.outDir, presented), picture, &error)) ||
            (!options.gifPath.empty() && !gif.Add(picture, &error))) {
            failed = true;
        }
        if (failed || presented == options.frames) {
            PostMessage(headless::TopLevelOf(window), WM_CLOSE, 0, 0);
        }
    });
    // Frames whose picture never comes (no rendering context) must not keep it running.
    headless::SetMessageObserver([&](const MSG& message) {
        if (message.message == WM_TIMER && ++timers == options.frames + 1L &&
            presented < options.frames) {
            PostMessage(headless::TopLevelOf(message.hwnd), WM_CLOSE, 0, 0);
        }
    });

    char* programOnly[] = {argv[0], nullptr};
    const int status = AfxWinMain(1, programOnly);
    headless::SetPresentObserver(nullptr);
    headless::SetMessageObserver(nullptr);

    if (!options.gifPath.empty() && !gif.Close(&error) && !failed) {
        failed = true;
    }
    if (failed) {
        std::fprintf(stderr, "vestrimo-capture: %s\n", error.c_str());
        return 2;
    }
    if (status != 0) {
        return status;
    }
    if (presented < options.frames) {
        std::fprintf(stderr, "vestrimo-capture: only %d of %d frames were presented\n", presented,
                     options.frames);
        return 1;
    }
    return 0;
}
