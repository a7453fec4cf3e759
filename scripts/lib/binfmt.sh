# Another architecture's Linux programs run through QEMU's user-mode emulator, with QEMU as the
# kernel's handler for their ELF files: a binfmt_misc entry of our own, for the i386 programs of
# 32-bit Wine (wine32.sh) and the aarch64 programs of the arm64 build (arm64.sh). Sourced after
# common.sh.
#
# An entry for the architecture already there is used as it is and never removed. Ours is named
# vestrimo-ARCH; every stage using it holds a shared lock on its users file, and the last one to
# let go removes it (under its lock file, which orders registering and removing). An entry of
# ours that no run holds was left by a killed run and is removed first.
VESTRIMO_BINFMT_DIR=/proc/sys/fs/binfmt_misc

# Per architecture: what its programs are called in messages, the QEMU that runs them and
# binfmt_misc's flags for it, a program that prints its version wherever such programs run,
# ELF's class (byte 4) and machine (bytes 18 and 19, as binfmt_misc shows them), and the lock
# and users files.
declare -gA VESTRIMO_BINFMT_WHAT=([i386]="32-bit Windows programs" [aarch64]="arm64 programs")
# P keeps argv[0], F opens QEMU now (found from any mount namespace), O hands over an open file.
# Debian's qemu-aarch64 named -binfmt-P knows that the kernel keeps argv[0].
declare -gA VESTRIMO_BINFMT_QEMU=([i386]=/usr/bin/qemu-i386-static
                                 [aarch64]=/usr/libexec/qemu-binfmt/aarch64-binfmt-P)
declare -gA VESTRIMO_BINFMT_FLAGS=([i386]=POF [aarch64]=PF)
declare -gA VESTRIMO_BINFMT_LOADER=([i386]=/usr/lib/wine/wine [aarch64]=/lib/ld-linux-aarch64.so.1)
declare -gA VESTRIMO_BINFMT_CLASS=([i386]=01 [aarch64]=02)
declare -gA VESTRIMO_BINFMT_MACHINE=([i386]=0300 [aarch64]=b700)
# The magic and mask registered: the ABI fields of e_ident may vary, and both ET_EXEC and ET_DYN
# are taken (Debian's own for aarch64, /usr/share/binfmts/qemu-aarch64). The kernel decodes the
# \x escapes itself.
declare -gA VESTRIMO_BINFMT_MAGIC=(
    [i386]='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    [aarch64]='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00')
declare -gA VESTRIMO_BINFMT_MASK=(
    [i386]='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    [aarch64]='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff')
declare -gA VESTRIMO_BINFMT_LOCK=([i386]=/tmp/vestrimo-wine32.lock
                                  [aarch64]=/tmp/vestrimo-aarch64.lock)
declare -gA VESTRIMO_BINFMT_USERS=([i386]=/tmp/vestrimo-wine32.users
                                  [aarch64]=/tmp/vestrimo-aarch64.users)
# The open lock and users files of this run, while it holds the entry.
declare -gA VESTRIMO_BINFMT_LOCK_FD=()
declare -gA VESTRIMO_BINFMT_USERS_FD=()

# Succeeds if an enabled binfmt_misc entry handles the architecture's little-endian ELF
# programs; prints its name. Usage: find_binfmt ARCH
find_binfmt() {
    local arch="$1" entry magic
    for entry in "$VESTRIMO_BINFMT_DIR"/*; do
        case "${entry##*/}" in register | status) continue ;; esac
        grep -qx enabled "$entry" 2>/dev/null || continue
        grep -qx 'offset 0' "$entry" || continue
        magic="$(sed -n 's/^magic //p' "$entry")"
        if [[ "$magic" == 7f454c46${VESTRIMO_BINFMT_CLASS[$arch]}* &&
            "${magic:36:4}" == "${VESTRIMO_BINFMT_MACHINE[$arch]}" ]]; then
            echo "${entry##*/}"
            return 0
        fi
    done
    return 1
}

# Makes sure the kernel runs the architecture's programs: itself, through an entry already
# there, or through QEMU with our entry (binfmt_misc is mounted first if it is not, and stays
# mounted). Says plainly why when that cannot be had and returns non-zero.
# Usage: acquire_binfmt ARCH
acquire_binfmt() {
    local arch="$1" entry="vestrimo-$1" existing lock_fd users_fd
    on_exit release_binfmt "$arch"
    exec {lock_fd}>>"${VESTRIMO_BINFMT_LOCK[$arch]}"
    exec {users_fd}>>"${VESTRIMO_BINFMT_USERS[$arch]}"
    VESTRIMO_BINFMT_LOCK_FD[$arch]=$lock_fd
    VESTRIMO_BINFMT_USERS_FD[$arch]=$users_fd
    flock -x "$lock_fd"
    if [ -e "$VESTRIMO_BINFMT_DIR/$entry" ] && flock -xn "$users_fd"; then
        echo -1 | as_root tee "$VESTRIMO_BINFMT_DIR/$entry" >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $entry that a killed run left behind"
    fi
    flock -s "$users_fd"
    if [ -e "$VESTRIMO_BINFMT_DIR/register" ] && existing="$(find_binfmt "$arch")"; then
        say "$arch programs run through the binfmt_misc entry $existing"
    elif "${VESTRIMO_BINFMT_LOADER[$arch]}" --version >/dev/null 2>&1; then
        say "this kernel runs $arch programs itself"
    else
        register_qemu_binfmt "$arch" || { release_binfmt "$arch"; return 1; }
    fi
    flock -u "$lock_fd"
}

# Registers QEMU for the architecture's programs as vestrimo-ARCH and checks that its loader
# then runs; says why not and returns non-zero otherwise. Usage: register_qemu_binfmt ARCH
register_qemu_binfmt() {
    local arch="$1" entry="vestrimo-$1" out
    local what="${VESTRIMO_BINFMT_WHAT[$arch]}" qemu="${VESTRIMO_BINFMT_QEMU[$arch]}"
    local loader="${VESTRIMO_BINFMT_LOADER[$arch]}"
    if [ ! -x "$qemu" ]; then
        echo "$what cannot run: this kernel runs no $arch programs and $qemu is missing" >&2
        return 1
    fi
    if [ ! -e "$VESTRIMO_BINFMT_DIR/register" ]; then
        as_root mount -t binfmt_misc binfmt_misc "$VESTRIMO_BINFMT_DIR" 2>/dev/null || true
    fi
    if [ ! -e "$VESTRIMO_BINFMT_DIR/register" ]; then
        echo "$what cannot run: this kernel runs no $arch programs and binfmt_misc, to run" \
             "them through QEMU, is not available ($VESTRIMO_BINFMT_DIR cannot be mounted" \
             "here)" >&2
        return 1
    fi
    local rule=":$entry:M::${VESTRIMO_BINFMT_MAGIC[$arch]}:${VESTRIMO_BINFMT_MASK[$arch]}"
    echo "$rule:$qemu:${VESTRIMO_BINFMT_FLAGS[$arch]}" |
        as_root tee "$VESTRIMO_BINFMT_DIR/register" >/dev/null 2>&1 || true
    if ! find_binfmt "$arch" >/dev/null; then
        echo "$what cannot run: registering $qemu for $arch programs with binfmt_misc" \
             "failed" >&2
        return 1
    fi
    if ! out="$("$loader" --version 2>&1)"; then
        echo "$what cannot run: $loader does not start through QEMU: ${out:-no output}" >&2
        return 1
    fi
    say "$arch programs run through QEMU (binfmt_misc entry $entry, removed by the last run" \
        "using it)"
}

# Lets go of the architecture's entry; the last stage using it removes it if it is ours.
# Usage: release_binfmt ARCH
release_binfmt() {
    local arch="$1" entry="vestrimo-$1"
    local lock_fd="${VESTRIMO_BINFMT_LOCK_FD[$arch]:-}"
    local users_fd="${VESTRIMO_BINFMT_USERS_FD[$arch]:-}"
    [ -n "$users_fd" ] || return 0
    flock -x "$lock_fd"
    flock -u "$users_fd"
    if flock -xn "$users_fd" && [ -e "$VESTRIMO_BINFMT_DIR/$entry" ]; then
        echo -1 | as_root tee "$VESTRIMO_BINFMT_DIR/$entry" >/dev/null 2>&1 || true
        say "removed the binfmt_misc entry $entry"
    fi
    exec {users_fd}>&- {lock_fd}>&-
    VESTRIMO_BINFMT_USERS_FD[$arch]=""
    VESTRIMO_BINFMT_LOCK_FD[$arch]=""
}
