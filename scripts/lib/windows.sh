# The Windows builds: MinGW-w64 cross builds into build/windows-x86 and build/windows-x64,
# their zips and installers, and throw-away Wine prefixes for running the programs: the 64-bit
# ones natively, the 32-bit ones through QEMU's user-mode emulator (wine32.sh). Sourced after
# common.sh (and xvfb.sh for the Windows stage).

source "$VESTRIMO_LIB/wine32.sh"

VESTRIMO_WINE="/usr/lib/wine/wine64"
VESTRIMO_WINESERVER="/usr/lib/wine/wineserver"
VESTRIMO_WINE_RUN="$VESTRIMO_LIBEXEC/wine-run"

# Makes a new Wine prefix for this run, starts its wineserver persistent and warms it up, so
# that each program started later costs well under a second; stopped and removed on exit.
# With "--with-32-bit" the prefix must come out with its 32-bit half (acquire_wine32 first).
# A step that fails is named, with what Wine printed, and the prefix is removed again.
start_wine() {
    VESTRIMO_WINE_DIR="$(mktemp -d /tmp/vestrimo-wine.XXXXXX)"
    on_exit stop_wine
    export WINEPREFIX="$VESTRIMO_WINE_DIR/prefix"
    export WINEDEBUG=-all
    # No Mono or Gecko installer dialog while the prefix is made.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    local log="$VESTRIMO_WINE_DIR/prefix.log"
    say "making a Wine prefix in $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    if ! "$VESTRIMO_WINESERVER" -p >"$log" 2>&1; then
        wine_step_failed "starting the wineserver" "$log"
        stop_wine
        return 1
    fi
    # Wine's errors are shown for this step: a prefix that cannot be made says why.
    if ! WINEDEBUG=-all,err+all "$VESTRIMO_WINE" cmd /c exit >>"$log" 2>&1; then
        wine_step_failed "making the Wine prefix" "$log"
        stop_wine
        return 1
    fi
    if [ "${1:-}" = --with-32-bit ] && ! wine_prefix_has_32_bit_half; then
        wine_step_failed "making the 32-bit half of the Wine prefix" "$log"
        stop_wine
        return 1
    fi
}

# Says which step failed and shows the lines of Wine's log that tell why.
wine_step_failed() {
    local step="$1" log="$2" lines
    say "FAILED: $step (WINEPREFIX $WINEPREFIX)"
    lines="$(grep -E '^err:|failed|Exec format' "$log" | sort -u | head -n 8)"
    [ -n "$lines" ] || lines="$(tail -n 8 "$log")"
    [ -z "$lines" ] || printf '    wine: %s\n' "$lines" | sed '2,$s/^/    wine: /' >&2
}

# The 32-bit half: the WoW64 system folder with the 32-bit loader's own libraries in it.
wine_prefix_has_32_bit_half() {
    local dll
    for dll in kernel32.dll ntdll.dll user32.dll opengl32.dll; do
        [ -s "$WINEPREFIX/drive_c/windows/syswow64/$dll" ] || return 1
    done
}

stop_wine() {
    if [ -n "${VESTRIMO_WINE_DIR:-}" ]; then
        WINEPREFIX="$VESTRIMO_WINE_DIR/prefix" "$VESTRIMO_WINESERVER" -k 2>/dev/null || true
        WINEPREFIX="$VESTRIMO_WINE_DIR/prefix" "$VESTRIMO_WINESERVER" -w 2>/dev/null || true
        rm -rf "$VESTRIMO_WINE_DIR"
        VESTRIMO_WINE_DIR=""
    fi
}

# The static checks of one Vestrimo.exe (x86 or x64) with Debian's Python and python3-pefile.
check_windows_exe() {
    /usr/bin/python3 "$VESTRIMO_ROOT/tests/windows/check_exe.py" "$@"
}

# Packs one Windows build (windows-x86 or windows-x64) with `cpack -G ZIP` and checks that the
# zip holds the programs, README and licence in its one top folder.
check_windows_zip() {
    local preset="$1" bits="$2" version
    version="$(vestrimo_version)" || return 1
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
    version="$(vestrimo_version)" || return 1
    cmake --build "build/$preset" --target installer >/dev/null || return 1
    echo "$VESTRIMO_ROOT/build/$preset/Vestrimo-$version-win$bits-setup.exe"
}

# Installs, checks and uninstalls one installer under Wine (tests/windows/installer_test.py);
# the arguments after the installer go to the script.
check_windows_installer() {
    /usr/bin/python3 "$VESTRIMO_ROOT/tests/windows/installer_test.py" "$VESTRIMO_WINE_RUN" "$@"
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
    ensure_architecture i386
    ensure_packages "${VESTRIMO_WINDOWS_PACKAGES[@]}" "${VESTRIMO_WINE32_PACKAGES[@]}"
    build_preset windows-x86 vestrimo vestrimo-capture || return 1
    build_preset windows-x64 || return 1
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

    if start_wine; then
        say "running the tests of the windows-x64 build under Wine"
        ctest --test-dir build/windows-x64 --output-on-failure -j "$(nproc)" --timeout 300 ||
            failed=1
        say "comparing the frames of vestrimo-capture.exe under Wine with the Linux build's"
        VESTRIMO_WINE64=1 ctest --test-dir build/test \
            -R 'CaptureUnderWine\.FramesMatchTheLinuxBuild' --no-tests=error --output-on-failure --timeout 300 || failed=1
        say "installing, running and uninstalling $installer64 under Wine"
        timed "the 64-bit installer's test" check_windows_installer --run "$installer64" 64 ||
            failed=1
        stop_wine
    else
        failed=1
    fi

    run_windows32_part "$installer32" || failed=1
    return "$failed"
}
