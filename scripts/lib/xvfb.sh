# A private X server for the window tests and benchmarks. Sourced after common.sh.

# Starts Xvfb on the first free display number and exports DISPLAY; stopped on exit. A number
# is free when no lock file, no socket and no listening server claim it; Xvfb itself refuses a
# number another server took meanwhile, and the next one is tried.
start_xvfb() {
    local n i
    for n in $(seq 90 140); do
        [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ] || continue
        # -noreset: tests come and go; a server resetting between them refuses connections.
        Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        VESTRIMO_XVFB_PID=$!
        on_exit stop_xvfb
        for i in $(seq 1 100); do
            kill -0 "$VESTRIMO_XVFB_PID" 2>/dev/null || break
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                say "started Xvfb on display :$n"
                return 0
            fi
            sleep 0.1
        done
        stop_xvfb
    done
    echo "could not start Xvfb on any display from :90 to :140" >&2
    return 1
}

stop_xvfb() {
    if [ -n "${VESTRIMO_XVFB_PID:-}" ]; then
        kill "$VESTRIMO_XVFB_PID" 2>/dev/null || true
        wait "$VESTRIMO_XVFB_PID" 2>/dev/null || true
        VESTRIMO_XVFB_PID=""
    fi
}
