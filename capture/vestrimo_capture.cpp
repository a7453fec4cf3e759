// vestrimo-capture: the demonstration's application and dialog without a display. It runs a
// given number of frames, writes each presented frame as a PNG and all of them as an animated
// GIF, then closes the dialog as the user would. Each file appears whole or not at all.
#include <cstdio>
#include <string>

#include "capture/capture_gif.h"
#include "capture/capture_options.h"
#include "capture/capture_paths.h"
#include "capture/capture_png.h"
#include "capture/capture_source.h"
#include "framework/win_app.h"
#include "platform/windows_api/windows_api.h"

namespace {

constexpr int kFramePeriodMs = 40;

int Refuse(const std::string& why) {
    std::fprintf(stderr, "vestrimo-capture: %s\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    CaptureOptions options;
    std::string error;
    switch (ParseCaptureOptions(argc, argv, &options, &error)) {
        case CommandLine::Help:
            std::fputs(CaptureUsage().c_str(), stdout);
            return 0;
        case CommandLine::Version:
            std::printf("%s\n", CaptureVersion().c_str());
            return 0;
        case CommandLine::Bad:
            Refuse(error);
            std::fputs(CaptureUsage().c_str(), stderr);
            return 2;
        case CommandLine::Run:
            break;
    }
    // Two outputs on one file would lose one of them; refused before anything is made.
    if (!options.outDir.empty() && !options.gifPath.empty() &&
        IsFramePath(options.gifPath, options.outDir, options.frames)) {
        return Refuse("--gif " + options.gifPath + " is also a frame of --out " + options.outDir);
    }
    if (!options.outDir.empty() && !PrepareOutDir(options.outDir, &error)) {
        return Refuse(error);
    }
    GifAnimation gif;
    if (!options.gifPath.empty() && !gif.Open(options.gifPath, kFramePeriodMs, &error)) {
        return Refuse(error);
    }

    // Each presented frame is written as it comes; after the last one, or at the first
    // failure, the dialog is closed, which ends the application.
    int presented = 0;
    long timers = 0;
    bool writeFailed = false;
    std::string contextFailure;
    WatchPresentedFrames([&](HWND window, const CaptureFrame& frame) {
        if (writeFailed || presented == options.frames) {
            return;
        }
        ++presented;
        writeFailed = (!options.outDir.empty() &&
                       !WritePng(FramePath(options.outDir, presented), frame, &error)) ||
                      (!options.gifPath.empty() && !gif.Add(frame, &error));
        if (writeFailed || presented == options.frames) {
            PostMessage(TopLevelWindowOf(window), WM_CLOSE, 0, 0);
        }
    });
    WatchMessages([&](const MSG& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        ++timers;
        // Set-up is over by the first frame: without a context every frame would be blank.
        if (timers == 1) {
            contextFailure = ContextFailure();
        }
        // Frames whose picture never comes must not keep it running either.
        if ((timers == 1 && !contextFailure.empty()) ||
            (timers == options.frames + 1L && presented < options.frames)) {
            PostMessage(TopLevelWindowOf(message.hwnd), WM_CLOSE, 0, 0);
        }
    });

    char* programOnly[] = {argv[0], nullptr};
    const int status = AfxWinMain(1, programOnly);
    WatchPresentedFrames(nullptr);
    WatchMessages(nullptr);

    if (writeFailed) {
        std::fprintf(stderr, "vestrimo-capture: %s\n", error.c_str());
        return 2;
    }
    if (status != 0) {
        return status;
    }
    if (!contextFailure.empty()) {
        std::fprintf(stderr, "vestrimo-capture: no OpenGL context: %s\n", contextFailure.c_str());
        return 1;
    }
    if (presented < options.frames) {
        std::fprintf(stderr, "vestrimo-capture: only %d of %d frames were presented\n", presented,
                     options.frames);
        return 1;
    }
    if (!options.gifPath.empty() && !gif.Close(&error)) {
        std::fprintf(stderr, "vestrimo-capture: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
