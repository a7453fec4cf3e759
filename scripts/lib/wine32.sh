# 32-bit Windows programs under Wine: Wine's 32-bit half, through qemu-i386-static where the
# kernel runs no i386 code itself. Sourced by windows.sh.
#
# Wine starts its 32-bit loader (/usr/lib/wine/wine, an i386 ELF program) anew for every
# 32-bit process, so QEMU has to be the kernel's handler for i386 ELF files: a binfmt_misc
# entry with flags POF (keep argv[0], hand over an open file, interpreter opened now). A
# 64-bit prefix made while the entry is active gets its 32-bit half too, and wine64 then
# starts 32-bit programs as it does 64-bit ones, each in about a minute.
#
# The entry, vestrimo-i386, is shared and removed as binfmt.sh says. While it is active, any
# new 64-bit prefix on the machine is made with its 32-bit half (minutes instead of seconds),
# so it is kept for as short a time as the 32-bit runs need.
source "$VESTRIMO_LIB/binfmt.sh"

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

# Makes sure the kernel runs i386 programs (acquire_binfmt), with QEMU's guest space as Wine
# needs it. Says plainly why when that cannot be had and returns non-zero.
acquire_wine32() {
    export QEMU_RESERVED_VA="$VESTRIMO_QEMU_RESERVED_VA"
    on_exit release_wine32
    acquire_binfmt i386
}

# Lets go of the i386 entry (release_binfmt).
release_wine32() {
    release_binfmt i386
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
