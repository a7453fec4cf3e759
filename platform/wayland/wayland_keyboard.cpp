// The seat's keyboard on Wayland through xkbcommon: Esc and Enter of the focused dialog become
// WM_KEYDOWN. The keyboard is bound when the seat offers one, also after the window is open,
// and its keymap is replaced whenever the compositor sends another one.
#include <sys/mman.h>
#include <unistd.h>

#include "platform/wayland/wayland_state.h"

namespace wayland {
namespace {

// The descriptor belongs to the client once the event arrives, so each path closes it. The new
// keymap is built completely before the old one is let go: a format, mapping or compilation that
// fails leaves the previous keymap in use.
void Keymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    State& state = TheState();
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) {
        return;
    }
    // Made with the first keymap and kept for later ones; Disconnect releases it.
    if (state.xkb == nullptr) {
        state.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    }
    xkb_keymap* keymap =
        state.xkb == nullptr
            ? nullptr
            : xkb_keymap_new_from_string(state.xkb, static_cast<const char*>(text),
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) {
        return;
    }
    // Both are null before the first keymap, which xkbcommon accepts. The new state starts with no
    // modifiers set until the next Modifiers event.
    xkb_state_unref(state.keyState);
    xkb_keymap_unref(state.keymap);
    state.keymap = keymap;
    state.keyState = xkb_state_new(keymap);
}

void Enter(void*, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    TheState().keyboardFocus = surface;
}

void Leave(void*, wl_keyboard*, uint32_t, wl_surface*) {
    TheState().keyboardFocus = nullptr;
}

// Posts to the dialog that Enter recorded. Releases are dropped, as are presses before a keymap
// has come; a held key is not repeated here, since RepeatInfo ignores the rate.
void Key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t pressed) {
    State& state = TheState();
    HWND window = FindBySurface(state.keyboardFocus);
    if (pressed != WL_KEYBOARD_KEY_STATE_PRESSED || state.keyState == nullptr ||
        window == nullptr) {
        return;
    }
    // Evdev codes are xkb's less 8.
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state.keyState, key + 8);
    // Esc, for example, is evdev code 1 and is looked up as 9. Both Enter keys give VK_RETURN.
    if (sym == XKB_KEY_Escape) {
        window_tree::Queue().Post(window, WM_KEYDOWN, VK_ESCAPE, 0);
    } else if (sym == XKB_KEY_Return || sym == XKB_KEY_KP_Enter) {
        window_tree::Queue().Post(window, WM_KEYDOWN, VK_RETURN, 0);
    }
}

// The compositor's masks replace the state's, so that Key looks symbols up in the active layout
// and shift level.
void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
               uint32_t group) {
    State& state = TheState();
    if (state.keyState != nullptr) {
        xkb_state_update_mask(state.keyState, depressed, latched, locked, 0, 0, group);
    }
}

void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

const wl_keyboard_listener kKeyboardListener = {Keymap, Enter, Leave, Key, Modifiers, RepeatInfo};

// May come repeatedly; testing state.keyboard keeps a second announcement from binding another
// keyboard.
void Capabilities(void*, wl_seat* seat, uint32_t capabilities) {
    State& state = TheState();
    const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (hasKeyboard && state.keyboard == nullptr) {
        state.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(state.keyboard, &kKeyboardListener, nullptr);
    } else if (!hasKeyboard && state.keyboard != nullptr) {
        if (wl_keyboard_get_version(state.keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
            wl_keyboard_release(state.keyboard);
        } else {
            wl_keyboard_destroy(state.keyboard);
        }
        // Null lets a returning keyboard be bound anew. The focus goes too, as the destroyed proxy
        // delivers no Leave.
        state.keyboard = nullptr;
        state.keyboardFocus = nullptr;
    }
}

void SeatName(void*, wl_seat*, const char*) {}

const wl_seat_listener kSeatListener = {Capabilities, SeatName};

}  // namespace

// Global calls this right after binding the seat, so the listener is in place before its first
// capabilities are dispatched.
void WatchSeat(wl_seat* seat) {
    wl_seat_add_listener(seat, &kSeatListener, nullptr);
}

}  // namespace wayland
