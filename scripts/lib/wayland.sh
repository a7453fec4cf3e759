# The Wayland stage: the program in native Wayland windows under real compositors from Debian,
# headless (sway as nobody, weston as root), each in a private runtime folder with its own
# socket. tests/platform/wayland/wayland_window_test.py starts and stops them itself and ends
# whatever it started on any exit. Sourced after common.sh.

VESTRIMO_WAYLAND_BUILD_DIR="$VESTRIMO_ROOT/build/test"

# Builds what the stage runs in the normal build (build/test): the program and the judge of
# its frames, and the SDL2 example in OpenGL ES 3.0 with the capture tool and frame-compare.
build_wayland_targets() {
    build_preset test vestrimo demo-frame-match sdl2-es-cube vestrimo-capture frame-compare
}

# The Wayland stage of scripts/test. Returns non-zero if anything failed. Needs root: sway is
# run as nobody through setpriv, and its runtime folder is handed to that user.
run_wayland_stage() {
    ensure_packages "${VESTRIMO_PACKAGES[@]}" "${VESTRIMO_WAYLAND_PACKAGES[@]}"
    build_wayland_targets || return 1
    say "running the Wayland tests under sway and weston"
    as_root env VESTRIMO_WAYLAND_BINARY="$VESTRIMO_WAYLAND_BUILD_DIR/app/vestrimo" \
        VESTRIMO_DEMO_FRAME_MATCH="$VESTRIMO_WAYLAND_BUILD_DIR/tests/platform/wayland/demo-frame-match" \
        VESTRIMO_SDL2_ES_CUBE="$VESTRIMO_WAYLAND_BUILD_DIR/tests/platform/wayland/sdl2-es-cube" \
        VESTRIMO_CAPTURE="$VESTRIMO_WAYLAND_BUILD_DIR/capture/vestrimo-capture" \
        VESTRIMO_FRAME_COMPARE="$VESTRIMO_WAYLAND_BUILD_DIR/tests/support/frame-compare" \
        /usr/bin/python3 "$VESTRIMO_ROOT/tests/platform/wayland/wayland_window_test.py"
}

