# Shared by the scripts: installing missing Debian packages and starting a private X server.
# Sourced, not run.

VESTRIMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Everything the build, the tests and the benchmarks use.
VESTRIMO_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl1-mesa-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    libx11-dev libxdamage-dev libpng-dev libgif-dev libglm-dev libstb-dev
    libwayland-dev libdecor-0-dev libdecor-0-plugin-1-cairo libxkbcommon-dev
    xvfb xdotool x11-utils xauth locales
    desktop-file-utils appstream groff-base dpkg-dev file lintian
)
# The Windows builds, their installers and tests (scripts/build-windows, the Windows stage of
# scripts/test).
VESTRIMO_WINDOWS_PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 python3-pefile googletest nsis)
# 32-bit Wine for the 32-bit programs, run through QEMU's user-mode emulator (the Windows
# stage); the i386 architecture must be known to dpkg (ensure_i386_architecture).
VESTRIMO_WINE32_PACKAGES=(
    qemu-user-static wine32:i386 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
    libxcomposite1:i386 libxcursor1:i386 libxfixes3:i386 libxi6:i386 libxinerama1:i386
    libxrandr2:i386 libxrender1:i386 libxxf86vm1:i386
)
# The web build and its tests (scripts/build-web, scripts/run --web, the web stage of
# scripts/test): Emscripten, Node (and npm, see ensure_web_packages in web.sh) for
# playwright-core, and Chromium to run the page.
VESTRIMO_WEB_PACKAGES=(emscripten nodejs chromium)
# The Wayland stage of scripts/test and the Wayland benchmark: two headless compositors, a
# virtual keyboard and screenshots. (The backend's libraries and protocols are build packages
# above, with libdecor's plugin, which draws the title bar where the compositor does not.)
VESTRIMO_WAYLAND_PACKAGES=(sway weston grim wtype)

say() { printf '== %s\n' "$*"; }

# Installs whatever of the given packages is missing; runs apt-get update once first.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    say "installing missing Debian packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# Adds i386 to dpkg's architectures if it is not one yet (apt-get update follows in
# ensure_packages, as the i386 packages are then missing).
ensure_i386_architecture() {
    if [ "$(dpkg --print-architecture)" = i386 ] ||
        dpkg --print-foreign-architectures | grep -qx i386; then
        return 0
    fi
    say "adding the i386 architecture to dpkg"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo dpkg --add-architecture i386
}

# Generates a locale (e.g. de_DE.UTF-8) if the system does not have it yet.
ensure_locale() {
    local name="$1"
    local norm
    norm="$(echo "$name" | sed 's/UTF-8/utf8/')"
    if locale -a 2>/dev/null | grep -qx "$norm"; then
        return 0
    fi
    say "generating locale $name"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if ! grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$name UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen >/dev/null
}

# Starts Xvfb on the first free display number and exports DISPLAY; stopped on exit.
start_xvfb() {
    local n
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
            # -noreset: tests come and go; a server resetting between them refuses connections.
            Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
            VESTRIMO_XVFB_PID=$!
            local i
            for i in $(seq 1 100); do
                if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                    export DISPLAY=":$n"
                    trap stop_xvfb EXIT
                    say "started Xvfb on display :$n"
                    return 0
                fi
                sleep 0.1
            done
            kill "$VESTRIMO_XVFB_PID" 2>/dev/null || true
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}

stop_xvfb() {
    if [ -n "${VESTRIMO_XVFB_PID:-}" ]; then
        kill "$VESTRIMO_XVFB_PID" 2>/dev/null || true
        wait "$VESTRIMO_XVFB_PID" 2>/dev/null || true
        VESTRIMO_XVFB_PID=""
    fi
}
