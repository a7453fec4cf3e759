# The Windows builds: MinGW-w64 cross builds into build/windows-x86 and build/windows-x64,
# and a throw-away Wine prefix for running the 64-bit programs. Sourced after common.sh.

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
    trap stop_wine_and_xvfb EXIT
}

stop_wine() {
    if [ -n "${VESTRIMO_WINE_DIR:-}" ]; then
        WINEPREFIX="$VESTRIMO_WINE_DIR/prefix" "$VESTRIMO_WINESERVER" -k 2>/dev/null || true
        WINEPREFIX="$VESTRIMO_WINE_DIR/prefix" "$VESTRIMO_WINESERVER" -w 2>/dev/null || true
        rm -rf "$VESTRIMO_WINE_DIR"
        VESTRIMO_WINE_DIR=""
    fi
}

stop_wine_and_xvfb() {
    stop_wine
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

# The Windows stage of scripts/test: both builds, the static checks of both Vestrimo.exe, both
# zips, and the 64-bit build's tests under Wine in a prefix of its own. Needs DISPLAY
# (start_xvfb).
# Returns non-zero if anything failed.
run_windows_stage() {
    local failed=0
    ensure_packages "${VESTRIMO_WINDOWS_PACKAGES[@]}"
    build_windows windows-x86 vestrimo vestrimo-capture || return 1
    build_windows windows-x64 || return 1
    say "static checks of both Vestrimo.exe"
    check_windows_exe build/windows-x86/app/Vestrimo.exe x86 || failed=1
    check_windows_exe build/windows-x64/app/Vestrimo.exe x64 || failed=1
    say "packing and checking the Windows zips"
    check_windows_zip windows-x86 32 || failed=1
    check_windows_zip windows-x64 64 || failed=1
    start_wine
    say "running the tests of the windows-x64 build under Wine"
    ctest --test-dir build/windows-x64 --output-on-failure -j "$(nproc)" --timeout 300 ||
        failed=1
    say "comparing the frames of vestrimo-capture.exe under Wine with the Linux build's"
    ctest --test-dir build/test -R CaptureUnderWine --output-on-failure --timeout 300 || failed=1
    stop_wine
    return "$failed"
}
