// Connecting to a Wayland compositor: the globals the backend binds, the outputs and their
// scale, libdecor for the windows' frames, and the end of the program when the compositor goes.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/common/steady_clock.h"
#include "platform/wayland/wayland_state.h"

namespace wayland {
namespace {

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {}
void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        static_cast<Output*>(data)->width = width;
        static_cast<Output*>(data)->height = height;
    }
}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, int32_t factor) {
    static_cast<Output*>(data)->scale = std::max(factor, 1);
}
// Bound at version 2: the name and description of later versions never come.
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                            OutputScale,    nullptr,    nullptr};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    State& state = TheState();
    const std::string_view which = interface;
    if (which == wl_compositor_interface.name && version >= 4) {
        state.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (which == wl_subcompositor_interface.name) {
        state.subcompositor = static_cast<wl_subcompositor*>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    } else if (which == wl_shm_interface.name) {
        state.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (which == wl_seat_interface.name && state.seat == nullptr) {
        state.seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, 5u)));
        WatchSeat(state.seat);
    } else if (which == wl_output_interface.name && version >= 2) {
        auto output = std::make_unique<Output>();
        output->name = name;
        output->output =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        wl_output_add_listener(output->output, &kOutputListener, output.get());
        state.outputs.push_back(std::move(output));
    }
}

void GlobalRemove(void*, wl_registry*, uint32_t name) {
    std::erase_if(TheState().outputs, [&](const std::unique_ptr<Output>& output) {
        if (output->name != name) {
            return false;
        }
        wl_output_destroy(output->output);
        return true;
    });
}

const wl_registry_listener kRegistryListener = {Global, GlobalRemove};

// libdecor reports a protocol misuse of its own or a compositor it cannot serve.
void DecorError(libdecor*, libdecor_error, const char* message) {
    std::fprintf(stderr, "%s: window decorations failed: %s\n", program_invocation_short_name,
                 message);
    ConnectionLost();
}

libdecor_interface kDecorInterface = {DecorError, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};

// libdecor draws the frames itself only through a plugin (libdecor-0-plugin-1-cairo); without
// one the compositor's decorations are all there is, and on Weston or GNOME that is none.
// Plugins lie in libdecor/plugins-1 beside the library, or where LIBDECOR_PLUGIN_DIR says.
bool HasDecorPlugin() {
    std::filesystem::path dir;
    if (const char* overridden = std::getenv("LIBDECOR_PLUGIN_DIR")) {
        dir = overridden;
    } else {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&libdecor_new), &info) == 0 ||
            info.dli_fname == nullptr) {
            return true;  // cannot tell: say nothing
        }
        dir = std::filesystem::path(info.dli_fname).parent_path() / "libdecor" / "plugins-1";
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".so") {
            return true;
        }
    }
    return false;
}

// libwayland's own complaints (a protocol error, say) would print lines of their own; the last
// one is kept for the line that ends the program.
std::string& LastLibraryMessage() {
    static std::string message;
    return message;
}

void KeepLibraryMessage(const char* format, va_list arguments) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string& message = LastLibraryMessage();
    message = text;
    while (!message.empty() && message.back() == '\n') {
        message.pop_back();
    }
}

void ScreenSize(int* width, int* height) {
    const State& state = TheState();
    if (!state.outputs.empty()) {
        *width = state.outputs.front()->width;
        *height = state.outputs.front()->height;
    }
}

int Dpi() {
    return TheState().dpi;
}

// The compositor places the top-level windows; a window's device context is its handle.
const window_tree::Hooks kHooks{
    .now = SteadyNow,
    .messageTaken = nullptr,
    .windowDC = window_tree::NumberedDC,
    .topLevelCreated = TopLevelCreated,
    .windowDestroyed = WindowDestroyed,
    .screenSize = ScreenSize,
    .dpi = Dpi,
    .placesTopLevels = false,
};

}  // namespace

void ConnectionLost() {
    State& state = TheState();
    const int error = state.display != nullptr ? wl_display_get_error(state.display) : 0;
    const std::string& why = LastLibraryMessage();
    if (error == EPIPE || error == ECONNRESET || why.empty()) {
        std::fprintf(stderr, "%s: connection to the Wayland compositor lost\n",
                     program_invocation_short_name);
    } else {
        std::fprintf(stderr, "%s: the Wayland compositor ended the connection: %s\n",
                     program_invocation_short_name, why.c_str());
    }
    _exit(1);
}

}  // namespace wayland

namespace wayland {
namespace {

// Binds what the backend needs; null, or why not.
const char* Connect() {
    State& state = TheState();
    wl_log_set_handler_client(KeepLibraryMessage);
    state.display = wl_display_connect(nullptr);
    if (state.display == nullptr) {
        static std::string message;
        const char* name = std::getenv("WAYLAND_DISPLAY");
        message = std::string("cannot connect to the Wayland compositor \"") +
                  (name != nullptr && *name != '\0' ? name : "wayland-0") + "\"";
        return message.c_str();
    }
    state.registry = wl_display_get_registry(state.display);
    wl_registry_add_listener(state.registry, &kRegistryListener, nullptr);
    // The globals, then what the bound ones tell at once (the outputs' scale).
    if (wl_display_roundtrip(state.display) < 0 || wl_display_roundtrip(state.display) < 0) {
        return "the Wayland compositor ended the connection at start";
    }
    if (state.compositor == nullptr || state.subcompositor == nullptr || state.shm == nullptr) {
        return "the Wayland compositor offers no wl_compositor 4, wl_subcompositor or wl_shm";
    }
    if (HasDecorPlugin()) {
        state.decor = libdecor_new(state.display, &kDecorInterface);
    } else {
        std::fprintf(stderr,
                     "%s: no libdecor plugin (libdecor-0-plugin-1-cairo) found: the window has "
                     "the compositor's decorations, if it draws any\n",
                     program_invocation_short_name);
        // libdecor would say the same in two lines of its own.
        std::fflush(stderr);
        const int savedStderr = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
        state.decor = libdecor_new(state.display, &kDecorInterface);
        std::fflush(stderr);
        if (savedStderr >= 0) {
            dup2(savedStderr, STDERR_FILENO);
            close(savedStderr);
        }
    }
    if (state.decor == nullptr) {
        return "libdecor cannot serve this Wayland compositor (no xdg_wm_base?)";
    }
    // A DPI-aware dialog takes the pixels of the sharpest output, as Windows gives such a
    // program the system's DPI: twice the pixels at scale 2.
    const ApplicationManifest* manifest = FindManifestResource();
    if (manifest != nullptr && manifest->dpiAware) {
        for (const auto& output : state.outputs) {
            state.scale = std::max(state.scale, output->scale);
        }
    }
    state.dpi = 96 * state.scale;
    return nullptr;
}

// Leaves nothing behind of a start that failed, so that another window system may be tried.
void Disconnect() {
    State& state = TheState();
    if (state.decor != nullptr) {
        libdecor_unref(state.decor);
    }
    for (const auto& output : state.outputs) {
        wl_output_destroy(output->output);
    }
    for (wl_proxy* proxy :
         {reinterpret_cast<wl_proxy*>(state.compositor),
          reinterpret_cast<wl_proxy*>(state.subcompositor), reinterpret_cast<wl_proxy*>(state.shm),
          reinterpret_cast<wl_proxy*>(state.keyboard), reinterpret_cast<wl_proxy*>(state.seat),
          reinterpret_cast<wl_proxy*>(state.registry)}) {
        if (proxy != nullptr) {
            wl_proxy_destroy(proxy);
        }
    }
    if (state.display != nullptr) {
        wl_display_disconnect(state.display);
    }
    xkb_state_unref(state.keyState);
    xkb_keymap_unref(state.keymap);
    xkb_context_unref(state.xkb);
    state = State{};
}

}  // namespace
}  // namespace wayland

namespace wayland {

const char* StartWindowSystem() {
    if (wayland::TheState().display != nullptr) {
        return nullptr;
    }
    const char* why = wayland::Connect();
    if (why != nullptr) {
        wayland::Disconnect();
        return why;
    }
    window_tree::Use(wayland::kHooks);
    return nullptr;
}

}  // namespace wayland
