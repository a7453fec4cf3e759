// Painting a dialog on X11: the background the server keeps for a window, and icons drawn
// into it; the paint cycle is the window tree's.
#include <algorithm>
#include <cstdlib>

#include "platform/common/dialog_face.h"
#include "platform/common/resource_icons.h"
#include "platform/x11/x11_state.h"

namespace x11 {

// Both functions reach the server through the X window that NativeOf finds for a handle, and send
// nothing once it is marked gone. Erasing leaves the fill to the server, while DrawIcon composes
// an opaque image in client memory and sends it whole. It never reads the window back but blends
// against kDialogFace, so over another colour the icon would show as a rectangle.
void EraseBackground(HWND window) {
    const Native* native = NativeOf(window);
    if (native != nullptr && !native->gone) {
        XClearWindow(TheState().display, native->xid);
    }
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    State& state = TheState();
    const Native* native = NativeOf(window_tree::WindowOfNumberedDC(dc));
    const IconGroup* group = resource_icons::GroupOf(icon);
    if (native == nullptr || native->gone || group == nullptr) {
        return FALSE;
    }
    // The 32-bit image nearest to the system's icon size.
    const int wanted = window_tree::GetSystemMetrics(SM_CXICON);
    const IconImage* best = nullptr;
    // The strict comparison keeps the earlier image on a tie: with 32 wanted, 16 listed before 48
    // wins, both being 16 away.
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
        state.display, native->visual, static_cast<unsigned>(native->depth), ZPixmap, 0, nullptr,
        static_cast<unsigned>(best->width), static_cast<unsigned>(best->height), 32, 0);
    if (image == nullptr) {
        return FALSE;
    }
    // Allocated only now because Xlib works out bytes_per_line, padding included, when it creates
    // the image; from the C heap because XDestroyImage frees it.
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line),
                                                 static_cast<std::size_t>(best->height)));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return FALSE;
    }
    // Blended over the dialog's background, which WM_ICONERASEBKGND has just painted.
    for (int row = 0; row < best->height; ++row) {
        for (int col = 0; col < best->width; ++col) {
            const std::uint32_t p = best->pixels[row * best->width + col];
            const std::uint32_t alpha = p >> 24;
            std::uint32_t rgb = 0;
            // Blends blue, green, then red; adding 127 rounds to nearest. Over 200, under 100,
            // alpha 128: (25600 + 12700 + 127) / 255 gives 150.
            for (int shift = 0; shift <= 16; shift += 8) {
                const std::uint32_t over = (p >> shift) & 0xFF;
                const std::uint32_t under = (kDialogFace >> shift) & 0xFF;
                rgb |= ((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
            }
            XPutPixel(image, col, row, PixelOf(native->visual, rgb));
        }
    }
    XPutImage(state.display, native->xid, state.gc, image, 0, 0, x, y,
              static_cast<unsigned>(best->width), static_cast<unsigned>(best->height));
    // Frees the pixel buffer together with the image structure.
    XDestroyImage(image);
    return TRUE;
}

}  // namespace x11
