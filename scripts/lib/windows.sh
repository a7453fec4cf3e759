# The Windows builds: MinGW-w64 cross builds into build/windows-x86 and build/windows-x64,
# their zips and installers, and throw-away Wine prefixes for running the programs: the 64-bit
# ones natively, the 32-bit ones through QEMU's user-mode emulator (this kernel may run no
# 32-bit x86 code). Sourced after common.sh.

VESTRIMO_WINE="/usr/lib/wine/wine64"
VESTRIMO_WINESERVER="/usr/lib/wine/wineserver"

# Configures and builds one Windows preset (windows-x86 or windows-x64); the targets given,
# or everything.
build_windows() {
    local preset="$1"
    shift
    say "configuring the $preset build (build/$preset)"
    cmake --preset "$preset" >/dev/null
    say "building the $preset build"
    local targets=()
    [ "$#" -eq 0 ] || targets=(--target "$@")
    cmake --build "build/$preset" -j "$(nproc)" "${targets[@]}"
}

# Makes a new Wine prefix for this run, starts its wineserver persistent and warms it up, so
# that each program started later costs well under a second; stopped and removed on exit.
start_wine() {
    VESTRIMO_WINE_DIR="$(mktemp -d /tmp/vestrimo-wine.XXXXXX)"
    export WINEPREFIX="$VESTRIMO_WINE_DIR/prefix"
    export WINEDEBUG=-all
    # No Mono or Gecko installer dialog while the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    say "making a Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$VESTRIMO_WINESERVER" -p
    "$VESTRIMO_WINE" cmd /c exit >/dev/null 2>&1 || true
    trap stop_windows_helpers EXIT
    trap 'exit 130' INT TERM
}

stop_wine() {
    if [ -n "${VESTRIMO_WINE_DIR:-}" ]; then
        WINEPREFIX="$VESTRIMO_WINE_DIR/prefix" "$VESTRIMO_WINESERVER" -k 2>/dev/null || true
        WINEPREFIX="$VESTRIMO_WINE_DIR/prefix" "$VESTRIMO_WINESERVER" -w 2>/dev/null || true
        rm -rf "$VESTRIMO_WINE_DIR"
        VESTRIMO_WINE_DIR=""
    fi
}

# On exit: the Wine prefix, our i386 entry (if no one else uses it) and Xvfb.
stop_windows_helpers() {
    stop_wine
    release_wine32
    stop_xvfb
}

# The static checks of one Vestrimo.exe (x86 or x64) with Debian's Python and python3-pefile.
check_windows_exe() {
    /usr/bin/python3 "$VESTRIMO_ROOT/tests/windows/check_exe.py" "$@"
}

# Packs one Windows build (windows-x86 or windows-x64) with `cpack -G ZIP` and checks that the
# zip holds the programs, README and licence in its one top folder.
check_windows_zip() {
    local preset="$1" bits="$2" version
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$preset/CMakeCache.txt")"
    (cd "build/$preset" && cpack -G ZIP >/dev/null) || return 1
    /usr/bin/python3 - "build/$preset/Vestrimo-$version-win$bits.zip" <<'PY'
import sys, zipfile
path = sys.argv[1]
top = path.rsplit("/", 1)[-1][:-len(".zip")]
names = sorted(zipfile.ZipFile(path).namelist())
want = sorted(f"{top}/{n}" for n in ("LICENSE", "README.md", "Vestrimo.exe", "vestrimo-capture.exe"))
if names != want:
    sys.exit(f"{path}: holds {names}, expected {want}")
print(f"{path}: {', '.join(n.split('/')[-1] for n in names)}")
PY
}

# Makes the installer of one Windows build (windows-x86 or windows-x64) with NSIS (the
# build's target installer, dist/windows/vestrimo.nsi) and prints its path.
build_windows_installer() {
    local preset="$1" bits=64 version
    [ "$preset" != windows-x86 ] || bits=32
    cmake --build "build/$preset" --target installer >/dev/null || return 1
    version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "build/$preset/CMakeCache.txt")"
    echo "$VESTRIMO_ROOT/build/$preset/Vestrimo-$version-win$bits-setup.exe"
}

# Installs, checks and uninstalls one installer under Wine (tests/windows/installer_test.py);
# the arguments after the installer go to the script.
check_windows_installer() {
    /usr/bin/python3 "$VESTRIMO_ROOT/tests/windows/installer_test.py" \
        "$VESTRIMO_ROOT/scripts/lib/wine-run" "$@"
}

# Runs a command and says how long it took; passes its status on.
timed() {
    local label="$1" start="$SECONDS" status=0
    shift
    "$@" || status=$?
    say "$label took $((SECONDS - start)) s"
    return "$status"
}

# The Windows stage of scripts/test: both builds, the static checks of both Vestrimo.exe, both
# zips and installers; the 64-bit build's tests, frames and installer under Wine in a prefix
# of its own; then the 32-bit programs under Wine's 32-bit half (run_windows32_part). Needs
# DISPLAY (start_xvfb) and the Linux build build/test (scripts/test makes it first), whose
# capture_frames_wine_test compares the frames. Returns non-zero if anything failed.
run_windows_stage() {
    local failed=0 installer32 installer64
    ensure_i386_architecture
    ensure_packages "${VESTRIMO_WINDOWS_PACKAGES[@]}" "${VESTRIMO_WINE32_PACKAGES[@]}"
    build_windows windows-x86 vestrimo vestrimo-capture || return 1
    build_windows windows-x64 || return 1
    say "static checks of both Vestrimo.exe"
    check_windows_exe build/windows-x86/app/Vestrimo.exe x86 || failed=1
    check_windows_exe build/windows-x64/app/Vestrimo.exe x64 || failed=1
    say "packing and checking the Windows zips"
    check_windows_zip windows-x86 32 || failed=1
    check_windows_zip windows-x64 64 || failed=1
    say "making the Windows installers"
    local start="$SECONDS"
    installer32="$(build_windows_installer windows-x86)" && echo "$installer32" || return 1
    installer64="$(build_windows_installer windows-x64)" && echo "$installer64" || return 1
    say "making both installers took $((SECONDS - start)) s"

    start_wine
    say "running the tests of the windows-x64 build under Wine"
    ctest --test-dir build/windows-x64 --output-on-failure -j "$(nproc)" --timeout 300 ||
        failed=1
    say "comparing the frames of vestrimo-capture.exe under Wine with the Linux build's"
    ctest --test-dir build/test -R 'CaptureUnderWine\.FramesMatchTheLinuxBuild' \
        --no-tests=error --output-on-failure --timeout 300 || failed=1
    say "installing, running and uninstalling $installer64 under Wine"
    timed "the 64-bit installer's test" check_windows_installer --run "$installer64" 64 ||
        failed=1
    stop_wine

    run_windows32_part "$installer32" || failed=1
    return "$failed"
}

# The 32-bit programs under Wine, each started through QEMU (a minute or more per process):
# the capture's frames against the Linux build's and the 64-bit build's, Vestrimo.exe's
# window opened and ended, the installer installed and uninstalled. Fails, saying why, where
# 32-bit Wine cannot be had. Needs DISPLAY.
run_windows32_part() {
    local installer32="$1" failed=0 start="$SECONDS"
    say "32-bit Windows programs under Wine through QEMU"
    acquire_wine32 || { say "FAILED: the 32-bit programs could not be run"; return 1; }
    timed "making a Wine prefix with its 32-bit half" start_wine
    # Verbose: the test's figures (identical pixels per frame, frames that differ) are shown.
    say "comparing the 32-bit vestrimo-capture.exe's frames with the Linux and 64-bit builds'"
    timed "the 32-bit frame comparison" env VESTRIMO_WINE32=1 \
        ctest --test-dir build/test -R 'CaptureUnderWine\.The32Bit' --no-tests=error \
        --verbose --timeout 900 || failed=1
    say "opening and ending the 32-bit Vestrimo.exe's window"
    timed "the 32-bit window test" /usr/bin/python3 \
        "$VESTRIMO_ROOT/tests/windows/vestrimo_window_test.py" --start-timeout 300 \
        "$VESTRIMO_ROOT/scripts/lib/wine-run" build/windows-x86/app/Vestrimo.exe \
        build/windows-x64/tests/windows/dialog_probe.exe || failed=1
    say "installing and uninstalling $installer32 under Wine"
    timed "the 32-bit installer's test" check_windows_installer --start-timeout 300 \
        "$installer32" 32 || failed=1
    stop_wine
    release_wine32
    say "the 32-bit part took $((SECONDS - start)) s"
    return "$failed"
}

# ---- 32-bit Windows programs: Wine's 32-bit half under qemu-i386-static.
#
# Wine starts its 32-bit loader (/usr/lib/wine/wine, an i386 ELF program) anew for every
# 32-bit process, so QEMU has to be the kernel's handler for i386 ELF files: a binfmt_misc
# entry with flags POF (keep argv[0], hand over an open file, interpreter opened now). A
# 64-bit prefix made while the entry is active gets its 32-bit half too, and wine64 then
# starts 32-bit programs as it does 64-bit ones, each in about a minute.
#
# The entry is shared with whatever else runs on the machine: an i386 entry already there is
# used as it is and never removed. Ours is named vestrimo-i386; every stage using it holds a
# shared lock on VESTRIMO_WINE32_USERS, and the last one to let go removes it (under
# VESTRIMO_WINE32_LOCK, which orders registering and removing). While it is active, any new
# 64-bit prefix on the machine is made with its 32-bit half (minutes instead of seconds), so
# it is kept for as short a time as the 32-bit runs need.
VESTRIMO_BINFMT_DIR=/proc/sys/fs/binfmt_misc
VESTRIMO_BINFMT_NAME=vestrimo-i386
VESTRIMO_WINE32_LOCK=/tmp/vestrimo-wine32.lock
VESTRIMO_WINE32_USERS=/tmp/vestrimo-wine32.users
VESTRIMO_QEMU_I386=/usr/bin/qemu-i386-static

# Succeeds if an enabled binfmt_misc entry handles 32-bit little-endian x86 ELF programs
# (ELFCLASS32 at byte 4, e_machine EM_386 at byte 18); prints its name.
find_i386_binfmt() {
    local entry magic
    for entry in "$VESTRIMO_BINFMT_DIR"/*; do
        case "${entry##*/}" in register | status) continue ;; esac
        grep -qx enabled "$entry" 2>/dev/null || continue
        grep -qx 'offset 0' "$entry" || continue
        magic="$(sed -n 's/^magic //p' "$entry")"
        if [[ "$magic" == 7f454c4601* && "${magic:36:4}" == 0300 ]]; then
            echo "${entry##*/}"
            return 0
        fi
    done
    return 1
}

# Wine's 32-bit loader: it runs, printing its version, wherever i386 programs run.
VESTRIMO_WINE32_LOADER=/usr/lib/wine/wine

# Makes sure the kernel runs i386 programs: itself, through an i386 binfmt_misc entry already
# there, or through QEMU with our entry (binfmt_misc is mounted first if it is not, and stays
# mounted). Says plainly why when that cannot be had and returns non-zero.
acquire_wine32() {
    local sudo="" existing
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    trap stop_windows_helpers EXIT
    trap 'exit 130' INT TERM
    exec {VESTRIMO_WINE32_LOCK_FD}>>"$VESTRIMO_WINE32_LOCK"
    exec {VESTRIMO_WINE32_USERS_FD}>>"$VESTRIMO_WINE32_USERS"
    flock -x "$VESTRIMO_WINE32_LOCK_FD"
    flock -s "$VESTRIMO_WINE32_USERS_FD"
    if [ -e "$VESTRIMO_BINFMT_DIR/register" ] && existing="$(find_i386_binfmt)"; then
        say "i386 programs run through the binfmt_misc entry $existing"
    elif "$VESTRIMO_WINE32_LOADER" --version >/dev/null 2>&1; then
        say "this kernel runs i386 programs itself"
    else
        wine32_register_qemu || { release_wine32; return 1; }
    fi
    flock -u "$VESTRIMO_WINE32_LOCK_FD"
}

# Registers QEMU for i386 programs with binfmt_misc as vestrimo-i386 and checks that Wine's
# 32-bit loader then runs; says why not and returns non-zero otherwise.
wine32_register_qemu() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    if [ ! -x "$VESTRIMO_QEMU_I386" ]; then
        echo "32-bit Windows programs cannot run: this kernel runs no i386 programs and" \
             "$VESTRIMO_QEMU_I386 is missing" >&2
        return 1
    fi
    if [ ! -e "$VESTRIMO_BINFMT_DIR/register" ]; then
        $sudo mount -t binfmt_misc binfmt_misc "$VESTRIMO_BINFMT_DIR" 2>/dev/null || true
    fi
    if [ ! -e "$VESTRIMO_BINFMT_DIR/register" ]; then
        echo "32-bit Windows programs cannot run: this kernel runs no i386 programs and" \
             "binfmt_misc, to run them through QEMU, is not available ($VESTRIMO_BINFMT_DIR" \
             "cannot be mounted here)" >&2
        return 1
    fi
    # The kernel decodes the \x escapes itself. The mask lets e_ident's ABI fields vary and
    # takes both ET_EXEC and ET_DYN.
    echo ":$VESTRIMO_BINFMT_NAME:M::"'\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'":"'\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'":$VESTRIMO_QEMU_I386:POF" |
        $sudo tee "$VESTRIMO_BINFMT_DIR/register" >/dev/null 2>&1 || true
    if ! find_i386_binfmt >/dev/null; then
        echo "32-bit Windows programs cannot run: registering $VESTRIMO_QEMU_I386 for i386" \
             "programs with binfmt_misc failed" >&2
        return 1
    fi
    if ! "$VESTRIMO_WINE32_LOADER" --version >/dev/null 2>&1; then
        echo "32-bit Windows programs cannot run: $VESTRIMO_WINE32_LOADER does not start" \
             "through QEMU" >&2
        return 1
    fi
    say "i386 programs run through QEMU (binfmt_misc entry $VESTRIMO_BINFMT_NAME, removed" \
        "by the last run using it)"
}

# Lets go of the i386 entry; the last stage using it removes it if it is ours.
release_wine32() {
    [ -n "${VESTRIMO_WINE32_USERS_FD:-}" ] || return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    flock -x "$VESTRIMO_WINE32_LOCK_FD"
    flock -u "$VESTRIMO_WINE32_USERS_FD"
    if flock -xn "$VESTRIMO_WINE32_USERS_FD" && [ -e "$VESTRIMO_BINFMT_DIR/$VESTRIMO_BINFMT_NAME" ]
    then
        echo -1 | $sudo tee "$VESTRIMO_BINFMT_DIR/$VESTRIMO_BINFMT_NAME" >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $VESTRIMO_BINFMT_NAME"
    fi
    exec {VESTRIMO_WINE32_USERS_FD}>&- {VESTRIMO_WINE32_LOCK_FD}>&-
    VESTRIMO_WINE32_USERS_FD=""
    VESTRIMO_WINE32_LOCK_FD=""
}
