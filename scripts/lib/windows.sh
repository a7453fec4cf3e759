# The Windows builds: MinGW-w64 cross builds into build/windows-x86 and build/windows-x64,
# and a throw-away Wine prefix for running the 64-bit programs. Sourced after common.sh.

VESTRIMO_WINE="/usr/lib/wine/wine64"
VESTRIMO_WINESERVER="/usr/lib/wine/wineserver"

# Configures and builds one Windows preset (windows-x86 or windows-x64).
build_windows() {
    local preset="$1"
    shift
    say "configuring the $preset build (build/$preset)"
    cmake --preset "$preset" "$@" >/dev/null
    say "building the $preset build"
    cmake --build "build/$preset" -j "$(nproc)"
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
