# The 64-bit ARM Linux build (Debian arm64): cross-built with the presets linux-arm64 and
# linux-arm64-test, its programs run through QEMU's user-mode emulator, its Debian packages.
# Sourced after common.sh (and xvfb.sh for the arm64 stage).
#
# CTest starts each test program through qemu-aarch64-static (the toolchain's emulator), but
# the tests that start our programs as child processes exec them directly: QEMU has to be the
# kernel's handler for aarch64 ELF files too, a binfmt_misc entry of our own as for Wine's
# i386 programs (wine32.sh), shared and removed the same way. An aarch64 entry already there
# is used as it is and never removed. Ours is named vestrimo-aarch64; every stage using it
# holds a shared lock on VESTRIMO_ARM64_USERS, and the last one to let go removes it (under
# VESTRIMO_ARM64_LOCK, which orders registering and removing). QEMU is never given -L: the
# arm64 loader and libraries lie where the programs look for them, and with a -L tree the
# drawing tests spin in Mesa and ignore SIGTERM.
VESTRIMO_ARM64_BINFMT_DIR=/proc/sys/fs/binfmt_misc
VESTRIMO_ARM64_BINFMT_NAME=vestrimo-aarch64
VESTRIMO_ARM64_LOCK=/tmp/vestrimo-aarch64.lock
VESTRIMO_ARM64_USERS=/tmp/vestrimo-aarch64.users
# Debian's name for qemu-aarch64-static that tells it the kernel keeps argv[0] (flag P).
VESTRIMO_QEMU_AARCH64=/usr/libexec/qemu-binfmt/aarch64-binfmt-P
# The arm64 loader: it runs, printing its version, wherever aarch64 programs run.
VESTRIMO_ARM64_LOADER=/lib/ld-linux-aarch64.so.1

# Succeeds if an enabled binfmt_misc entry handles 64-bit little-endian aarch64 ELF programs
# (ELFCLASS64 at byte 4, e_machine EM_AARCH64 = 0xb7 at byte 18); prints its name.
find_aarch64_binfmt() {
    local entry magic
    for entry in "$VESTRIMO_ARM64_BINFMT_DIR"/*; do
        case "${entry##*/}" in register | status) continue ;; esac
        grep -qx enabled "$entry" 2>/dev/null || continue
        grep -qx 'offset 0' "$entry" || continue
        magic="$(sed -n 's/^magic //p' "$entry")"
        if [[ "$magic" == 7f454c4602* && "${magic:36:4}" == b700 ]]; then
            echo "${entry##*/}"
            return 0
        fi
    done
    return 1
}

# Makes sure the kernel runs aarch64 programs: itself, through an aarch64 binfmt_misc entry
# already there, or through QEMU with our entry (binfmt_misc is mounted first if it is not,
# and stays mounted). Says plainly why when that cannot be had and returns non-zero.
acquire_arm64_binfmt() {
    local existing
    on_exit release_arm64_binfmt
    exec {VESTRIMO_ARM64_LOCK_FD}>>"$VESTRIMO_ARM64_LOCK"
    exec {VESTRIMO_ARM64_USERS_FD}>>"$VESTRIMO_ARM64_USERS"
    flock -x "$VESTRIMO_ARM64_LOCK_FD"
    # Our entry with no run holding it was left by a run that was killed before its clean-up.
    if [ -e "$VESTRIMO_ARM64_BINFMT_DIR/$VESTRIMO_ARM64_BINFMT_NAME" ] &&
        flock -xn "$VESTRIMO_ARM64_USERS_FD"; then
        echo -1 | as_root tee "$VESTRIMO_ARM64_BINFMT_DIR/$VESTRIMO_ARM64_BINFMT_NAME" \
            >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $VESTRIMO_ARM64_BINFMT_NAME that a killed run left behind"
    fi
    flock -s "$VESTRIMO_ARM64_USERS_FD"
    if [ -e "$VESTRIMO_ARM64_BINFMT_DIR/register" ] && existing="$(find_aarch64_binfmt)"; then
        say "aarch64 programs run through the binfmt_misc entry $existing"
    elif "$VESTRIMO_ARM64_LOADER" --version >/dev/null 2>&1; then
        say "this kernel runs aarch64 programs itself"
    else
        arm64_register_qemu || { release_arm64_binfmt; return 1; }
    fi
    flock -u "$VESTRIMO_ARM64_LOCK_FD"
}

# Registers QEMU for aarch64 programs with binfmt_misc as vestrimo-aarch64 and checks that the
# arm64 loader then runs; says why not and returns non-zero otherwise.
arm64_register_qemu() {
    local out
    if [ ! -x "$VESTRIMO_QEMU_AARCH64" ]; then
        echo "arm64 programs cannot run: this kernel runs no aarch64 programs and" \
             "$VESTRIMO_QEMU_AARCH64 (qemu-user-static) is missing" >&2
        return 1
    fi
    if [ ! -e "$VESTRIMO_ARM64_BINFMT_DIR/register" ]; then
        as_root mount -t binfmt_misc binfmt_misc "$VESTRIMO_ARM64_BINFMT_DIR" 2>/dev/null || true
    fi
    if [ ! -e "$VESTRIMO_ARM64_BINFMT_DIR/register" ]; then
        echo "arm64 programs cannot run: this kernel runs no aarch64 programs and" \
             "binfmt_misc, to run them through QEMU, is not available" \
             "($VESTRIMO_ARM64_BINFMT_DIR cannot be mounted here)" >&2
        return 1
    fi
    # Debian's own magic and mask for aarch64 (/usr/share/binfmts/qemu-aarch64): the ABI
    # fields may vary, ET_EXEC and ET_DYN are both taken. P keeps argv[0], F opens QEMU now,
    # so that it is found from any mount namespace.
    echo ":$VESTRIMO_ARM64_BINFMT_NAME:M::"'\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'":"'\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'":$VESTRIMO_QEMU_AARCH64:PF" |
        as_root tee "$VESTRIMO_ARM64_BINFMT_DIR/register" >/dev/null 2>&1 || true
    if ! find_aarch64_binfmt >/dev/null; then
        echo "arm64 programs cannot run: registering $VESTRIMO_QEMU_AARCH64 for aarch64" \
             "programs with binfmt_misc failed" >&2
        return 1
    fi
    if ! out="$("$VESTRIMO_ARM64_LOADER" --version 2>&1)"; then
        echo "arm64 programs cannot run: $VESTRIMO_ARM64_LOADER does not start through QEMU:" \
             "${out:-no output}" >&2
        return 1
    fi
    say "aarch64 programs run through QEMU (binfmt_misc entry $VESTRIMO_ARM64_BINFMT_NAME," \
        "removed by the last run using it)"
}

# Lets go of the aarch64 entry; the last stage using it removes it if it is ours.
release_arm64_binfmt() {
    [ -n "${VESTRIMO_ARM64_USERS_FD:-}" ] || return 0
    flock -x "$VESTRIMO_ARM64_LOCK_FD"
    flock -u "$VESTRIMO_ARM64_USERS_FD"
    if flock -xn "$VESTRIMO_ARM64_USERS_FD" &&
        [ -e "$VESTRIMO_ARM64_BINFMT_DIR/$VESTRIMO_ARM64_BINFMT_NAME" ]; then
        echo -1 | as_root tee "$VESTRIMO_ARM64_BINFMT_DIR/$VESTRIMO_ARM64_BINFMT_NAME" \
            >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $VESTRIMO_ARM64_BINFMT_NAME"
    fi
    exec {VESTRIMO_ARM64_USERS_FD}>&- {VESTRIMO_ARM64_LOCK_FD}>&-
    VESTRIMO_ARM64_USERS_FD=""
    VESTRIMO_ARM64_LOCK_FD=""
}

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
    if ! acquire_arm64_binfmt; then
        say "FAILED: the arm64 programs could not be run (see above)"
        return 1
    fi
    say "running the tests of the linux-arm64-test build under QEMU"
    ctest --preset linux-arm64-test -j "$(nproc)" --timeout 600 || failed=1
    say "comparing the arm64 vestrimo-capture's frames with the amd64 build's"
    "$VESTRIMO_ROOT/tests/arm64/capture_frames_test.sh" build/linux-arm64-test build/test ||
        failed=1
    release_arm64_binfmt
    return "$failed"
}
