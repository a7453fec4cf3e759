#!/usr/bin/env python3
"""The demonstration's window on Wayland (sway, headless) against X11 (the Xvfb of DISPLAY) in
one run: the time from starting the program to its first frame on screen (its first buffer
swap returned), and its CPU time a frame over 10 seconds after a second of warm-up. Frames are
seen through swap_stamps, preloaded into both programs. Runs alternate, RUNS of each; the
medians and the ratio Wayland / X11 are printed.

Environment: VESTRIMO_X11_BINARY, VESTRIMO_WAYLAND_BINARY, VESTRIMO_SWAP_STAMPS_LIBRARY, and
DISPLAY (scripts/bench starts an Xvfb). Needs root for sway (see compositors.py).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "../../tests/platform/wayland"))
from compositors import Sway, clean_up, keep_file, start, stop  # noqa: E402

RUNS = 3
WARM_UP = 1.0
MEASURED = 10.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stamps(path):
    try:
        with open(path) as f:
            return [int(line) / 1e9 for line in f if line.strip()]
    except FileNotFoundError:
        return []


def measure(binary, env):
    """(seconds to the first frame, CPU milliseconds a frame) of one run."""
    path = tempfile.NamedTemporaryFile(prefix="vestrimo-swaps-", delete=False).name
    keep_file(path)
    env = dict(env, LD_PRELOAD=os.environ["VESTRIMO_SWAP_STAMPS_LIBRARY"],
               VESTRIMO_SWAP_STAMPS=path)
    began = time.monotonic()
    program = start([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not stamps(path):
        if program.poll() is not None or time.monotonic() - began > 20:
            raise RuntimeError(f"{binary} drew no frame")
        time.sleep(0.002)
    first = stamps(path)[0] - began
    time.sleep(WARM_UP)
    cpu_start, from_time = cpu_seconds(program.pid), time.monotonic()
    time.sleep(MEASURED)
    cpu_end, to_time = cpu_seconds(program.pid), time.monotonic()
    stop(program)
    frames = sum(1 for t in stamps(path) if from_time <= t <= to_time)
    return first, (cpu_end - cpu_start) * 1000.0 / max(frames, 1)


def main():
    if "DISPLAY" not in os.environ:
        sys.exit("no DISPLAY: scripts/bench starts an Xvfb")
    x11_env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
    x11_env["VESTRIMO_PLATFORM"] = "x11"
    sway = Sway()
    results = {"x11": [], "wayland": []}
    for _ in range(RUNS):
        results["x11"].append(measure(os.environ["VESTRIMO_X11_BINARY"], x11_env))
        results["wayland"].append(measure(os.environ["VESTRIMO_WAYLAND_BINARY"],
                                          sway.env(VESTRIMO_PLATFORM="wayland")))
    clean_up()
    medians = {}
    for name, runs in results.items():
        medians[name] = (statistics.median(r[0] for r in runs),
                         statistics.median(r[1] for r in runs))
        print(f"{name:8} start to first frame {medians[name][0] * 1000:7.1f} ms   "
              f"CPU a frame {medians[name][1]:6.3f} ms   (median of {RUNS})")
    print(f"Wayland / X11: start to first frame "
          f"{medians['wayland'][0] / medians['x11'][0]:.2f}x, "
          f"CPU a frame {medians['wayland'][1] / medians['x11'][1]:.2f}x (goal: at most 1.0x)")


if __name__ == "__main__":
    main()
