# The Debian packages the scripts need, and installing those that are missing. Sourced by
# common.sh.

# Everything the build, the tests and the benchmarks use.
VESTRIMO_PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libgl1-mesa-dev libglu1-mesa-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    libx11-dev libxdamage-dev libpng-dev libgif-dev libglm-dev libstb-dev
    xvfb xdotool x11-utils xauth locales
    desktop-file-utils appstream groff-base dpkg-dev file lintian
    doxygen libglfw3-dev libsdl2-dev make
    libwayland-dev libdecor-0-dev libdecor-0-plugin-1-cairo libxkbcommon-dev
    libgles-dev python3
)
# The Windows builds, their installers and tests (scripts/build-windows, the Windows stage of
# scripts/test).
# Wine only recommends the X and OpenGL libraries its 64-bit windows need, so they are named.
VESTRIMO_WINDOWS_PACKAGES=(
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 python3-pefile googletest nsis
    libgl1 libglx-mesa0 libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2
    libxrender1 libxxf86vm1
)
# 32-bit Wine for the 32-bit programs, run through QEMU's user-mode emulator (the Windows
# stage); the i386 architecture must be known to dpkg (ensure_architecture i386).
VESTRIMO_WINE32_PACKAGES=(
    qemu-user-static wine32:i386 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386
    libxcomposite1:i386 libxcursor1:i386 libxfixes3:i386 libxi6:i386 libxinerama1:i386
    libxrandr2:i386 libxrender1:i386 libxxf86vm1:i386
)
# The Wayland stage of scripts/test and the Wayland benchmark: two headless compositors, a
# virtual keyboard and screenshots. (The backend's libraries are build packages above, with
# libdecor's plugin, which draws the title bar where the compositor does not.)
VESTRIMO_WAYLAND_PACKAGES=(sway weston grim wtype)
# The 64-bit ARM Linux build and its tests under QEMU (the arm64 stage of scripts/test,
# scripts/release): Debian's cross compilers and the arm64 twins of the build packages above,
# installed beside them (the arm64 architecture must be known to dpkg: ensure_architecture).
# The build machine's pkg-config and wayland-scanner serve both; GoogleTest is built from its
# sources, as for Windows.
VESTRIMO_ARM64_PACKAGES=(
    crossbuild-essential-arm64 qemu-user-static googletest
    libgl1-mesa-dev:arm64 libglu1-mesa-dev:arm64 libegl-dev:arm64 libegl-mesa0:arm64
    libgl1-mesa-dri:arm64 libgles-dev:arm64 libx11-dev:arm64 libxdamage-dev:arm64
    libpng-dev:arm64 libgif-dev:arm64 libwayland-dev:arm64 libdecor-0-dev:arm64
    libxkbcommon-dev:arm64
)
# The web build and its tests (scripts/build-web, scripts/run --web, the web stage of
# scripts/test): Emscripten, Node (and npm, see ensure_web_packages in web.sh) for
# playwright-core, and Chromium to run the page.
VESTRIMO_WEB_PACKAGES=(emscripten nodejs chromium)

# Installs whatever of the given packages is missing; runs apt-get update once first.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ "${#missing[@]}" -ne 0 ] || return 0
    say "installing missing Debian packages: ${missing[*]}"
    # Another apt at work (the machine's own updates) is waited for, not met as a failure;
    # packages an interrupted install left unconfigured are configured first.
    local apt=(apt-get -o DPkg::Lock::Timeout=600)
    if [ -n "$(dpkg --audit 2>/dev/null)" ]; then
        say "configuring packages that an interrupted install left half done (dpkg --configure -a)"
        as_root env DEBIAN_FRONTEND=noninteractive dpkg --configure -a >/dev/null
    fi
    as_root "${apt[@]}" update -qq
    as_root env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# Adds an architecture (i386, arm64) to dpkg's if it is not one yet (apt-get update follows
# in ensure_packages, as that architecture's packages are then missing).
ensure_architecture() {
    local arch="$1"
    if [ "$(dpkg --print-architecture)" = "$arch" ] ||
        dpkg --print-foreign-architectures | grep -qx "$arch"; then
        return 0
    fi
    say "adding the $arch architecture to dpkg"
    as_root dpkg --add-architecture "$arch"
}

# Generates a locale (e.g. de_DE.UTF-8) if the system does not have it yet.
ensure_locale() {
    local name="$1" norm
    norm="$(echo "$name" | sed 's/UTF-8/utf8/')"
    if grep -qx "$norm" <<<"$(locale -a 2>/dev/null)"; then
        return 0
    fi
    say "generating locale $name"
    if ! grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
    if ! grep -qx "$norm" <<<"$(locale -a 2>/dev/null)"; then
        say "FAILED: locale-gen did not make the locale $name (the scene file's decimal-comma" \
            "tests need it)"
        return 1
    fi
}

# Says which versions of the packages whose behaviour the tests see this run uses: the
# frames are drawn by Mesa's llvmpipe, so a failure can be read against the Mesa it met.
# Every Mesa package must come from one build; a half-upgraded Mesa (its driver from one
# version, its EGL or GLX from another) is named here rather than met as a wrong frame.
check_package_versions() {
    local p v mesa="" line=()
    for p in libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libglapi-mesa libgbm1; do
        v="$(dpkg-query -W -f='${Version}' "$p:$(dpkg --print-architecture)" 2>/dev/null)" ||
            continue
        if [ -z "$mesa" ]; then
            mesa="$v"
        elif [ "$v" != "$mesa" ]; then
            say "FAILED: Mesa's packages are from different builds: libgl1-mesa-dri $mesa," \
                "$p $v; run apt-get install --only-upgrade libgl1-mesa-dri libegl-mesa0" \
                "libglx-mesa0 libglapi-mesa libgbm1"
            return 1
        fi
    done
    line+=("Mesa ${mesa:-not installed}")
    for p in wine64 chromium emscripten sway weston; do
        v="$(dpkg-query -W -f='${Version}' "$p" 2>/dev/null)" && [ -n "$v" ] && line+=("$p $v")
    done
    say "package versions this run uses: $(IFS=,; echo "${line[*]}" | sed 's/,/, /g')"
}
