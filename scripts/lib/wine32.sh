# 32-bit Windows programs under Wine: Wine's 32-bit half, through qemu-i386-static where the
# kernel runs no i386 code itself. Sourced by windows.sh.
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

# QEMU's guest address space ends at 0xfffff000 unless told otherwise. Wine reserves its fixed
# ranges (the shared user data at 0x7ffe0000 among them) with MAP_FIXED_NOREPLACE, which QEMU
# only takes as a hint: a taken range goes to the top of the guest space instead, and as that
# top is not on a 64 KiB boundary, the blocks placed there can leave too small a hole where
# Wine needs 64 KiB. Where they land follows the size of /etc/ld.so.cache, so 32-bit Wine
# would start on a fresh machine and fail once enough packages are installed ("failed to map
# the shared user data: c0000018"). A guest space ending on a 64 KiB boundary keeps the holes
# whole. QEMU reads the variable in every process binfmt_misc starts it for, and Wine hands
# it on to the processes it starts.
VESTRIMO_QEMU_RESERVED_VA=0xffff0000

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
    local existing
    export QEMU_RESERVED_VA="$VESTRIMO_QEMU_RESERVED_VA"
    on_exit release_wine32
    exec {VESTRIMO_WINE32_LOCK_FD}>>"$VESTRIMO_WINE32_LOCK"
    exec {VESTRIMO_WINE32_USERS_FD}>>"$VESTRIMO_WINE32_USERS"
    flock -x "$VESTRIMO_WINE32_LOCK_FD"
    # Our entry with no run holding it was left by a run that was killed before its clean-up.
    if [ -e "$VESTRIMO_BINFMT_DIR/$VESTRIMO_BINFMT_NAME" ] &&
        flock -xn "$VESTRIMO_WINE32_USERS_FD"; then
        echo -1 | as_root tee "$VESTRIMO_BINFMT_DIR/$VESTRIMO_BINFMT_NAME" >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $VESTRIMO_BINFMT_NAME that a killed run left behind"
    fi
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
    local out
    if [ ! -x "$VESTRIMO_QEMU_I386" ]; then
        echo "32-bit Windows programs cannot run: this kernel runs no i386 programs and" \
             "$VESTRIMO_QEMU_I386 is missing" >&2
        return 1
    fi
    if [ ! -e "$VESTRIMO_BINFMT_DIR/register" ]; then
        as_root mount -t binfmt_misc binfmt_misc "$VESTRIMO_BINFMT_DIR" 2>/dev/null || true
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
        as_root tee "$VESTRIMO_BINFMT_DIR/register" >/dev/null 2>&1 || true
    if ! find_i386_binfmt >/dev/null; then
        echo "32-bit Windows programs cannot run: registering $VESTRIMO_QEMU_I386 for i386" \
             "programs with binfmt_misc failed" >&2
        return 1
    fi
    if ! out="$("$VESTRIMO_WINE32_LOADER" --version 2>&1)"; then
        echo "32-bit Windows programs cannot run: $VESTRIMO_WINE32_LOADER does not start" \
             "through QEMU: ${out:-no output}" >&2
        return 1
    fi
    say "i386 programs run through QEMU (binfmt_misc entry $VESTRIMO_BINFMT_NAME, removed" \
        "by the last run using it)"
}

# Lets go of the i386 entry; the last stage using it removes it if it is ours.
release_wine32() {
    [ -n "${VESTRIMO_WINE32_USERS_FD:-}" ] || return 0
    flock -x "$VESTRIMO_WINE32_LOCK_FD"
    flock -u "$VESTRIMO_WINE32_USERS_FD"
    if flock -xn "$VESTRIMO_WINE32_USERS_FD" && [ -e "$VESTRIMO_BINFMT_DIR/$VESTRIMO_BINFMT_NAME" ]
    then
        echo -1 | as_root tee "$VESTRIMO_BINFMT_DIR/$VESTRIMO_BINFMT_NAME" >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $VESTRIMO_BINFMT_NAME"
    fi
    exec {VESTRIMO_WINE32_USERS_FD}>&- {VESTRIMO_WINE32_LOCK_FD}>&-
    VESTRIMO_WINE32_USERS_FD=""
    VESTRIMO_WINE32_LOCK_FD=""
    unset QEMU_RESERVED_VA
}

# The 32-bit programs under Wine, each started through QEMU (a minute or more per process):
# the capture's frames against the Linux build's and the 64-bit build's, Vestrimo.exe's
# window opened and ended, the installer installed and uninstalled. Each step that fails says
# so; where 32-bit Wine cannot be had, the part fails at once, saying why. Needs DISPLAY. The
# allowances are generous: an emulated start takes a minute on an idle machine and five times
# that on a busy one, and they only bound a program that hangs.
run_windows32_part() {
    local installer32="$1" failed=0 start="$SECONDS"
    say "32-bit Windows programs under Wine through QEMU"
    if ! acquire_wine32; then
        say "FAILED: the 32-bit programs could not be run (see above)"
        return 1
    fi
    if ! timed "making a Wine prefix with its 32-bit half" start_wine --with-32-bit; then
        release_wine32
        say "FAILED: no Wine prefix with a 32-bit half, so no 32-bit program was run"
        return 1
    fi
    # Wine's own errors are shown: a 32-bit program that does not start says why.
    export WINEDEBUG=-all,err+module,err+virtual,err+process
    # Verbose: the test's figures (identical pixels per frame, frames that differ) are shown.
    say "comparing the 32-bit vestrimo-capture.exe's frames with the Linux and 64-bit builds'"
    timed "the 32-bit frame comparison" env VESTRIMO_WINE32=1 \
        ctest --test-dir build/test -R 'CaptureUnderWine\.The32Bit' --no-tests=error \
        --verbose --timeout 900 || { failed=1; say "FAILED: the 32-bit frame comparison"; }
    say "opening and ending the 32-bit Vestrimo.exe's window"
    timed "the 32-bit window test" /usr/bin/python3 \
        "$VESTRIMO_ROOT/tests/windows/vestrimo_window_test.py" --start-timeout 900 \
        "$VESTRIMO_WINE_RUN" build/windows-x86/app/Vestrimo.exe \
        build/windows-x64/tests/windows/dialog_probe.exe ||
        { failed=1; say "FAILED: the 32-bit window test"; }
    say "installing and uninstalling $installer32 under Wine"
    timed "the 32-bit installer's test" check_windows_installer --start-timeout 900 \
        "$installer32" 32 || { failed=1; say "FAILED: the 32-bit installer's test"; }
    stop_wine
    release_wine32
    say "the 32-bit part took $((SECONDS - start)) s"
    return "$failed"
}
