#!/usr/bin/python3
"""The Windows installer under Wine: installed silently (/S), it puts the four files of the
zip and its uninstaller into Program Files (the 64-bit one for the 64-bit installer, the
32-bit one for the 32-bit), a Start-menu shortcut with the program's icon and an entry in
Add/Remove Programs; with --run the installed Vestrimo.exe starts and ends with status 0 on
Esc; and the uninstaller that entry names (/S) leaves none of it behind.

Run by the Windows stage with DISPLAY and WINEPREFIX set, in a prefix of its own; WINE is the
program that starts Windows programs (scripts/libexec/wine-run). A 32-bit program under QEMU
takes a minute or more to start: --start-timeout says how long to wait for one.

Usage: installer_test.py [--run] [--start-timeout SECONDS] WINE INSTALLER {32,64}
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import time

import vestrimo_window_test as window_test

PROGRAM_FILES = {64: r"C:\Program Files", 32: r"C:\Program Files (x86)"}
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vestrimo"
INSTALLED = ["LICENSE", "README.md", "Uninstall.exe", "Vestrimo.exe", "vestrimo-capture.exe"]
VERSION = "1.0.0.1"
PUBLISHER = "The Vestrimo authors"


def unix_path(windows_path):
    """Where a path on drive C: of the prefix lies on Linux."""
    drive, rest = windows_path.split(":", 1)
    assert drive.upper() == "C", windows_path
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *rest.strip("\\").split("\\"))


def uninstall_values(wine, bits):
    """The values of the uninstall key in the registry view of the installer's bits, or None
    when there is no such key."""
    found = subprocess.run([wine, "reg", "query", UNINSTALL_KEY, f"/reg:{bits}"],
                           capture_output=True, text=True, timeout=60)
    if found.returncode != 0:
        return None
    values = {}
    for line in found.stdout.splitlines():
        match = re.match(r"^\s+(\S+)\s+(REG_\w+)\s+(.*?)\s*$", line)
        if match:
            values[match.group(1)] = match.group(3)
    return values


def read_shortcut(path, target):
    """Whether the shell link names `target` (in its ANSI or UTF-16 strings) and whether it
    has an icon location."""
    data = open(path, "rb").read()
    assert data[:4] == b"\x4c\x00\x00\x00", f"{path} is not a shell link"
    flags = struct.unpack_from("<I", data, 0x14)[0]
    lower = data.lower()
    names_target = any(target.lower().encode(code) in lower for code in ("utf-16-le", "latin-1"))
    return names_target, bool(flags & 0x40)


def check_installed(wine, bits):
    install_dir = PROGRAM_FILES[bits] + r"\Vestrimo"
    exe = install_dir + r"\Vestrimo.exe"
    print(f"installed into {install_dir} ({unix_path(install_dir)})")
    files = sorted(os.listdir(unix_path(install_dir)))
    assert files == INSTALLED, f"{install_dir} holds {files}, expected {INSTALLED}"

    shortcut = START_MENU + r"\Vestrimo.lnk"
    assert os.path.isfile(unix_path(shortcut)), f"no shortcut {shortcut}"
    names_exe, has_icon = read_shortcut(unix_path(shortcut), exe)
    assert names_exe, f"{shortcut} does not start {exe}"
    assert has_icon, f"{shortcut} has no icon location"
    print(f"shortcut {shortcut} starts {exe}")

    values = uninstall_values(wine, bits)
    assert values is not None, f"no key {UNINSTALL_KEY} in the {bits}-bit registry view"
    want = {"DisplayName": "Vestrimo", "DisplayVersion": VERSION, "Publisher": PUBLISHER,
            "DisplayIcon": exe + ",0", "InstallLocation": install_dir,
            "UninstallString": f'"{install_dir}\\Uninstall.exe"'}
    for name, value in want.items():
        assert values.get(name) == value, f"{name} is {values.get(name)!r}, expected {value!r}"
    other = 32 if bits == 64 else 64
    assert uninstall_values(wine, other) is None, f"the key is in the {other}-bit view too"
    print(f"{UNINSTALL_KEY} ({bits}-bit view only): " +
          ", ".join(f"{name}={values[name]}" for name in want))
    return install_dir, shortcut, values["UninstallString"]


def uninstall(wine, bits, install_dir, shortcut, uninstall_string, timeout):
    # The uninstaller copies itself to the temporary folder, starts the copy and returns;
    # the copy removes the folder last, so the folder's going says the work is done.
    uninstaller = uninstall_string.strip('"')
    status = subprocess.run([wine, uninstaller, "/S"], timeout=timeout).returncode
    assert status == 0, f"the uninstaller ended with status {status}"
    deadline = time.monotonic() + timeout
    while os.path.exists(unix_path(install_dir)) and time.monotonic() < deadline:
        time.sleep(0.5)
    left = os.listdir(unix_path(install_dir)) if os.path.exists(unix_path(install_dir)) else []
    assert not os.path.exists(unix_path(install_dir)), f"{install_dir} is left with {left}"
    assert not os.path.exists(unix_path(shortcut)), f"{shortcut} is left"
    assert uninstall_values(wine, bits) is None, f"{UNINSTALL_KEY} is left"
    print("uninstalled: folder, shortcut and uninstall key gone")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", action="store_true", help="start the installed Vestrimo.exe")
    parser.add_argument("--start-timeout", type=float, default=window_test.TIMEOUT)
    parser.add_argument("wine")
    parser.add_argument("installer")
    parser.add_argument("bits", type=int, choices=[32, 64])
    args = parser.parse_args()
    timeout = max(args.start_timeout, 60)

    status = subprocess.run([args.wine, args.installer, "/S"], timeout=timeout).returncode
    if status != 0:
        print(f"FAILED: {args.installer} /S ended with status {status}")
        return 1
    try:
        install_dir, shortcut, uninstall_string = check_installed(args.wine, args.bits)
        if args.run:
            window_test.run_and_close(args.wine, install_dir + r"\Vestrimo.exe",
                                      window_test.press_escape,
                                      start_timeout=args.start_timeout)
            print("the installed Vestrimo.exe ends with status 0 on Esc")
        uninstall(args.wine, args.bits, install_dir, shortcut, uninstall_string, timeout)
    except (AssertionError, subprocess.TimeoutExpired) as error:
        print(f"FAILED: {error}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
