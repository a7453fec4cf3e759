// Painting a dialog on X11: the paint cycle and icons drawn into a window.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/x11/x11_state.h"

using x11::FindWindow;
using x11::TheState;

namespace x11 {

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    x11::Window* window = FindWindow(handle);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    TheState().queue.Validate(handle);
    const HDC dc = x11::DeviceContextOf(*window);
    // Exposed areas the server has filled with the background already; a window invalidated
    // as a whole (minimised, restored) is erased here.
    if (window->needsErase) {
        window->needsErase = false;
        x11::SendMessage(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
    paint->hdc = dc;
    paint->fErase = FALSE;
    paint->rcPaint = RECT{0, 0, window->width, window->height};
    return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT*) {
    if (FindWindow(handle) == nullptr) {
        return FALSE;
    }
    XFlush(TheState().display);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    x11::State& state = TheState();
    const x11::Window* window = FindWindow(dc);
    const auto* group = reinterpret_cast<const IconGroup*>(icon);
    if (window == nullptr || window->gone || group == nullptr) {
        return FALSE;
    }
    // The 32-bit image nearest to the system's icon size.
    const int wanted = GetSystemMetrics(SM_CXICON);
    const IconImage* best = nullptr;
    for (int i = 0; i < group->imageCount; ++i) {
        const IconImage& image = group->images[i];
        if (image.bitCount == 32 &&
            (best == nullptr || std::abs(image.width - wanted) < std::abs(best->width - wanted))) {
            best = &image;
        }
    }
    if (best == nullptr) {
        return FALSE;
    }
    XImage* image = XCreateImage(
        state.display, window->visual, static_cast<unsigned>(window->depth), ZPixmap, 0, nullptr,
        static_cast<unsigned>(best->width), static_cast<unsigned>(best->height), 32, 0);
    if (image == nullptr) {
        return FALSE;
    }
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line),
                                                 static_cast<std::size_t>(best->height)));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return FALSE;
    }
    // Blended over the dialog's background, which WM_ICONERASEBKGND has just painted.
    const std::uint32_t face = x11::kDialogFace;
    for (int row = 0; row < best->height; ++row) {
        for (int col = 0; col < best->width; ++col) {
            const std::uint32_t p = best->pixels[row * best->width + col];
            const std::uint32_t alpha = p >> 24;
            std::uint32_t rgb = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t over = (p >> shift) & 0xFF;
                const std::uint32_t under = (face >> shift) & 0xFF;
                rgb |= ((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
            }
            XPutPixel(image, col, row, x11::PixelOf(window->visual, rgb));
        }
    }
    XPutImage(state.display, window->xid, state.gc, image, 0, 0, x, y,
              static_cast<unsigned>(best->width), static_cast<unsigned>(best->height));
    XDestroyImage(image);
    return TRUE;
}

}  // namespace x11
