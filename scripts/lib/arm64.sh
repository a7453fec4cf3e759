# The 64-bit ARM Linux build (Debian arm64): cross-built with the presets linux-arm64 and
# linux-arm64-test, its programs run through QEMU's user-mode emulator, its Debian packages.
# Sourced after common.sh (and xvfb.sh for the arm64 stage).
#
# CTest starts each test program through qemu-aarch64-static (the toolchain's emulator), but
# the tests that start our programs as child processes exec them directly: QEMU has to be the
# kernel's handler for aarch64 ELF files too, a binfmt_misc entry of our own, vestrimo-aarch64,
# as for Wine's i386 programs (binfmt.sh). QEMU is never given -L: the arm64 loader and
# libraries lie where the programs look for them, and with a -L tree the drawing tests spin in
# Mesa and ignore SIGTERM.
source "$VESTRIMO_LIB/binfmt.sh"

# The cross compilers and the arm64 libraries, the architecture added to dpkg first.
ensure_arm64_packages() {
    ensure_architecture arm64
    ensure_packages "${VESTRIMO_PACKAGES[@]}" "${VESTRIMO_ARM64_PACKAGES[@]}"
}

# The arm64 stage of scripts/test: the linux-arm64-test build, its tests under QEMU (the
# window tests on the X display, as natively), and the capture tool's frames against the
# amd64 build's (tests/arm64/capture_frames_test.sh). Needs DISPLAY (start_xvfb) and builds
# what it compares against in the normal build (build/test), which scripts/test makes first.
# Returns non-zero if anything failed.
run_arm64_stage() {
    local failed=0
    ensure_arm64_packages
    build_preset linux-arm64-test || return 1
    build_preset test vestrimo-capture frame-compare || return 1
    if ! acquire_binfmt aarch64; then
        say "FAILED: the arm64 programs could not be run (see above)"
        return 1
    fi
    say "running the tests of the linux-arm64-test build under QEMU"
    ctest --preset linux-arm64-test -j "$(nproc)" --timeout 600 || failed=1
    say "comparing the arm64 vestrimo-capture's frames with the amd64 build's"
    "$VESTRIMO_ROOT/tests/arm64/capture_frames_test.sh" build/linux-arm64-test build/test ||
        failed=1
    release_binfmt aarch64
    return "$failed"
}
