// The capture's hold on the headless backend: its published pictures, its message observer
// and its record of the first failed GDI/WGL call.
#include "capture/capture_source.h"

#include <utility>

#include "platform/headless/headless_control.h"

void WatchPresentedFrames(std::function<void(HWND window, const CaptureFrame& frame)> observer) {
    if (!observer) {
        headless::SetPresentObserver(nullptr);
        return;
    }
    headless::SetPresentObserver(
        [observer = std::move(observer)](HWND window, const headless::Picture& picture) {
            observer(window, CaptureFrame{picture.width, picture.height, picture.rgba.data()});
        });
}

void WatchMessages(std::function<void(const MSG& message)> observer) {
    headless::SetMessageObserver(std::move(observer));
}

HWND TopLevelWindowOf(HWND window) {
    return headless::TopLevelOf(window);
}

std::string ContextFailure() {
    return headless::FirstGraphicsFailure();
}
