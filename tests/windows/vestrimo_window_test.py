#!/usr/bin/python3
"""Vestrimo.exe under Wine: its window is the dialog its template gives (dialog_probe.exe
measures it inside Wine), and it ends with status 0 both by Esc and by the close box.

Run by CTest of the 64-bit Windows build, and by the Windows stage for the 32-bit build
(without the probe), with DISPLAY (an X server) and WINEPREFIX set; WINE is the program that
starts Windows programs (scripts/libexec/wine-run). A 32-bit program under QEMU takes a minute or
more to show its window: --start-timeout says how long to wait for it.

Usage: vestrimo_window_test.py [--start-timeout SECONDS] WINE VESTRIMO_EXE [DIALOG_PROBE_EXE]
"""
import argparse
import ctypes
import subprocess
import sys
import time

TIMEOUT = 30
RETRY = 15


def find_window(timeout=TIMEOUT):
    """The X window titled exactly "Vestrimo", waited for; its id."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", "^Vestrimo$"],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.2)
    raise AssertionError("no window titled Vestrimo appeared")


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(window):
    """What a window manager's close button sends: WM_PROTOCOLS with WM_DELETE_WINDOW."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    assert display, "cannot open the X display"
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def press_escape(window):
    """A click activates the window (no window manager here), then the key goes to it."""
    subprocess.run(["xdotool", "mousemove", "--window", str(window), "20", "20", "click", "1"],
                   check=True)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "Escape"], check=True)


def window_size(window):
    """The window's width and height as X has them."""
    found = subprocess.run(["xdotool", "getwindowgeometry", str(window)],
                           capture_output=True, text=True, check=True)
    for line in found.stdout.splitlines():
        if "Geometry:" in line:
            return line.split("Geometry:")[1].strip()
    return "?"


def run_and_close(wine, exe, close, probe=None, start_timeout=TIMEOUT):
    program = subprocess.Popen([wine, exe])
    try:
        started = time.monotonic()
        window = find_window(start_timeout)
        print(f"window {window_size(window)} after {time.monotonic() - started:.0f} s")
        if probe is not None:
            measured = subprocess.run([wine, probe, exe], capture_output=True, text=True,
                                      timeout=TIMEOUT)
            print("dialog_probe:", measured.stdout.strip())
            assert measured.returncode == 0, "the window is not what its template gives"
        # A slow program (32-bit under QEMU) may not have taken its activation when the key
        # comes, and loses it: the request is repeated until the program ends or the time
        # allowed for a start has passed. A fast one ends on the first.
        deadline = time.monotonic() + start_timeout
        while True:
            close(window)
            try:
                status = program.wait(timeout=RETRY)
                break
            except subprocess.TimeoutExpired:
                if time.monotonic() > deadline:
                    raise
                print("no end yet; asking again")
        assert status == 0, f"Vestrimo.exe ended with status {status}"
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--start-timeout", type=float, default=TIMEOUT)
    parser.add_argument("wine")
    parser.add_argument("exe")
    parser.add_argument("probe", nargs="?")
    args = parser.parse_args()
    wine, exe, probe = args.wine, args.exe, args.probe
    cases = [("Esc", press_escape, probe), ("close box", send_delete_window, None)]
    failed = 0
    for name, close, probe_exe in cases:
        try:
            run_and_close(wine, exe, close, probe_exe, args.start_timeout)
            print(f"{name}: ends with status 0")
        except (AssertionError, subprocess.TimeoutExpired) as error:
            print(f"{name}: FAILED: {error}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
