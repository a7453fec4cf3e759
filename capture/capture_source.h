// What vestrimo-capture needs of the platform it runs on, beyond the application itself: the
// frames as they are presented, the messages of the loop, and why no OpenGL context could be
// made. Each backend the capture runs on supplies these in a file of its own.
#pragma once

#include <functional>
#include <string>

#include "capture/capture_frame.h"
#include "platform/windows_api/windows_api.h"

// Calls `observer` with each frame as the window presents it; null stops the calls.
void WatchPresentedFrames(std::function<void(HWND window, const CaptureFrame& frame)> observer);

// Calls `observer` with each message the loop takes, before it is dispatched; null stops it.
void WatchMessages(std::function<void(const MSG& message)> observer);

// The top-level window that holds `window` (itself if it is one).
HWND TopLevelWindowOf(HWND window);

// Why making the OpenGL context failed, naming the step (pixel format, context, make
// current); empty if nothing failed.
std::string ContextFailure();
