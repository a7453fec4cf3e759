// Painting a dialog on Wayland: its face drawn into a shared-memory buffer in the colours of the
// X11 backend (the dialog face, the controls black until OpenGL draws them). The compositor
// keeps the last buffer, so the face is drawn only when its size changes; the paint cycle is
// the window tree's.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/common/dialog_face.h"
#include "platform/wayland/wayland_state.h"

namespace wayland {
namespace {

// A buffer lives until the compositor releases it; it is drawn once and never reused.
struct ShmBuffer {
    wl_buffer* buffer = nullptr;
    void* data = nullptr;
    std::size_t size = 0;
};

void BufferRelease(void* data, wl_buffer*) {
    auto* shm = static_cast<ShmBuffer*>(data);
    wl_buffer_destroy(shm->buffer);
    munmap(shm->data, shm->size);
    delete shm;
}

const wl_buffer_listener kBufferListener = {BufferRelease};

// A buffer of XRGB pixels, or null where shared memory fails.
ShmBuffer* NewBuffer(int width, int height) {
    State& state = TheState();
    const int stride = width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const int fd = memfd_create("vestrimo-face", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        return nullptr;
    }
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(state.shm, fd, static_cast<int32_t>(size));
    auto* shm = new ShmBuffer;
    shm->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    shm->data = data;
    shm->size = size;
    wl_buffer_add_listener(shm->buffer, &kBufferListener, shm);
    wl_shm_pool_destroy(pool);
    close(fd);
    return shm;
}

}  // namespace

void DrawFace(HWND window) {
    State& state = TheState();
    // The buffer covers whole logical units: a client area of an odd width at scale 2 gets
    // one more column of face.
    const int width = std::max((window->width + state.scale - 1) / state.scale, 1) * state.scale;
    const int height = std::max((window->height + state.scale - 1) / state.scale, 1) * state.scale;
    ShmBuffer* shm = NewBuffer(width, height);
    if (shm == nullptr) {
        std::fprintf(stderr, "%s: no shared memory for the dialog's face\n",
                     program_invocation_short_name);
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(shm->data);
    std::fill(pixels, pixels + width * height, kDialogFace);
    for (const HWND control : window->children) {
        if ((control->style & WS_VISIBLE) == 0) {
            continue;
        }
        // Where the control's surface shows, so that no black of the face peeks out beside it.
        const int x = SnapToUnit(control->x, state.scale);
        const int top = SnapToUnit(control->y, state.scale);
        const int left = std::max(x, 0);
        const int right = std::min(x + control->width, width);
        for (int y = std::max(top, 0); y < std::min(top + control->height, height); ++y) {
            std::fill(pixels + y * width + left, pixels + y * width + std::max(right, left),
                      0x000000u);
        }
    }
    wl_surface* surface = state.surfaces[window].surface;
    wl_surface_attach(surface, shm->buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, width, height);
    wl_surface_commit(surface);
}

}  // namespace wayland

namespace wayland {

// Only a minimised window draws its icon, and Wayland never says that a window is minimised.
BOOL DrawIcon(HDC dc, int, int, HICON icon) {
    return window_tree::WindowOfNumberedDC(dc) != nullptr && icon != nullptr ? TRUE : FALSE;
}

}  // namespace wayland
