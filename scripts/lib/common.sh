# The scripts' small library: where the project is, its version, messages, commands that need
# root, and clean-up on exit. Every script sources this file first, which brings packages.sh
# and build.sh (build_preset) along; the others in scripts/lib/ (xvfb.sh, windows.sh,
# wine32.sh, web.sh, wayland.sh) are sourced where a script needs them. Programs that other
# programs run (CTest's Wine runner, the web server) live in scripts/libexec/, not here:
# nothing in scripts/lib/ is run on its own.

VESTRIMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
VESTRIMO_LIB="$VESTRIMO_ROOT/scripts/lib"
VESTRIMO_LIBEXEC="$VESTRIMO_ROOT/scripts/libexec"

say() { printf '== %s\n' "$*"; }

# The project's version, from project() in CMakeLists.txt, the one place it is written.
vestrimo_version() {
    local version
    version="$(sed -n 's/^project(Vestrimo VERSION \([0-9.]*\).*/\1/p' \
        "$VESTRIMO_ROOT/CMakeLists.txt")"
    if [ -z "$version" ]; then
        echo "no version in project() of $VESTRIMO_ROOT/CMakeLists.txt" >&2
        return 1
    fi
    echo "$version"
}

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# ---- Clean-up on exit. Whatever a script starts or makes (a server, a prefix, a binfmt
# entry) registers how to undo it with on_exit; at exit, also after a failure or Ctrl-C, the
# actions run newest first, so what was made last goes first. Each action is a command line
# that must be harmless when what it undoes is already gone; one registered twice runs once.
# The script's exit status is in VESTRIMO_EXIT_STATUS while they run.
VESTRIMO_EXIT_ACTIONS=()

on_exit() {
    local action
    for action in "${VESTRIMO_EXIT_ACTIONS[@]}"; do
        [ "$action" != "$*" ] || return 0
    done
    VESTRIMO_EXIT_ACTIONS+=("$*")
}

run_exit_actions() {
    local status=$? i
    VESTRIMO_EXIT_STATUS="$status"
    trap - EXIT
    for ((i = ${#VESTRIMO_EXIT_ACTIONS[@]} - 1; i >= 0; i--)); do
        eval "${VESTRIMO_EXIT_ACTIONS[i]}" || true
    done
    VESTRIMO_EXIT_ACTIONS=()
    return "$status"
}

trap run_exit_actions EXIT
# An interrupted script still exits through its EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM

source "$VESTRIMO_LIB/packages.sh"
source "$VESTRIMO_LIB/build.sh"
