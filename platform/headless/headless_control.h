// Control of the headless backend for tests and tools: injected faults, the log of platform
// calls, the pictures SwapBuffers publishes and the virtual clock that drives the timers.
// Only code built against the headless backend includes it; the application never does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/windows_api/windows_types.h"

namespace headless {

// A presented frame: RGBA bytes as OpenGL reads them, bottom row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at x, y counted from the top left, as the window shows it.
    const std::uint8_t* Pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    }
    // Row y counted from the top.
    const std::uint8_t* Row(int y) const { return Pixel(0, y); }
};

// Platform calls a test can make fail. A fault stays until cleared.
enum class Fault { GetDC, SetPixelFormat, wglCreateContext, wglMakeCurrent };
void InjectFault(Fault fault, bool on = true);

// Records every GDI/WGL call from now on, e.g. "GetDC", "ChoosePixelFormat -> 38",
// "SetPixelFormat(38)", "SwapBuffers", and DrawIcon with its position: "DrawIcon(2, 2)".
void StartCallLog();
// Stops recording and returns the calls in order.
std::vector<std::string> StopCallLog();
// Called with each call's entry while the call is made, whether or not the log records.
void SetCallObserver(std::function<void(const std::string& call)> observer);

// Why the first GDI/WGL call that failed since the start (or the last Reset) did so, naming
// the call and the cause, e.g. "wglCreateContext: eglCreateContext failed (EGL_BAD_MATCH)";
// empty while none has failed. A failed context creation shows here, not as blank frames.
std::string FirstGraphicsFailure();

// The descriptor most recently handed to ChoosePixelFormat or SetPixelFormat.
PIXELFORMATDESCRIPTOR LastDescriptor();

// The picture last published on the window by SwapBuffers; empty before the first one.
Picture PublishedPicture(HWND window);
// How many pictures the window has published.
unsigned PresentCount(HWND window);
// Called with each picture as SwapBuffers publishes it.
void SetPresentObserver(std::function<void(HWND window, const Picture& picture)> observer);

// A bare top-level window of the given client size, for tests that need only a surface.
// DestroyWindow ends it.
HWND CreateSurfaceWindow(int width, int height);
// What the user could do to a top-level window: minimise or restore it, resize its client
// area. Each posts WM_SIZE and invalidates the window, as a window manager's change would.
void Minimize(HWND window, bool minimized);
void ResizeWindow(HWND window, int width, int height);
// The top-level window that holds the window (itself if it is one); null for no window.
HWND TopLevelOf(HWND window);

// The virtual clock, in milliseconds from the start (or the last Reset). GetMessage moves it
// to the next due timer whenever nothing else is ready; nothing else moves it. A GetMessage
// with no message queued and no timer running returns -1: nothing could ever arrive.
std::uint64_t Milliseconds();
// Called with each message GetMessage takes, before it returns it.
void SetMessageObserver(std::function<void(const MSG& message)> observer);

// Tears everything down (contexts, surfaces, windows) and clears faults, log and observers.
// Handles obtained before are invalid afterwards.
void Reset();

}  // namespace headless
