"""Headless Wayland compositors from Debian for the tests and benchmarks of the Wayland
backend: sway (run as nobody, as it refuses root) and weston (as root), each in a private
runtime folder whose socket is wayland-1, with screenshots, a virtual keyboard and the program
run as their client. Whatever is started here is ended, and what is made removed, at exit, also
on SIGTERM and SIGINT. Needs root.
"""
import atexit
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

APP_ID = "org.example.Vestrimo"
NOBODY = 65534
# The demonstration's dark blue background and the dialog's face.
BACKGROUND = (0x00, 0x00, 0x99)
FACE = (0xF0, 0xF0, 0xF0)

# Every process started here, each the leader of its own session, and the folders it made:
# all ended and removed at exit, also on SIGTERM and SIGINT.
_processes = []
_folders = []


def clean_up():
    for process in reversed(_processes):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
                process.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
    _processes.clear()
    for folder in _folders:
        shutil.rmtree(folder, ignore_errors=True)
    _folders.clear()


atexit.register(clean_up)
for _signal in (signal.SIGTERM, signal.SIGINT):
    signal.signal(_signal, lambda number, frame: sys.exit(128 + number))


def start(args, **options):
    process = subprocess.Popen(args, start_new_session=True, **options)
    _processes.append(process)
    return process


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)


def wait_for(done, limit=10.0):
    end = time.monotonic() + limit
    while True:
        result = done()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.05)


class Picture:
    """RGB pixels, rows top first."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    @staticmethod
    def from_ppm(path):
        with open(path, "rb") as f:
            data = f.read()
        magic, width, height, depth, rest = data.split(maxsplit=4)
        assert magic == b"P6" and depth == b"255", path
        return Picture(int(width), int(height), rest[:int(width) * int(height) * 3])

    @staticmethod
    def from_png(path):
        """8-bit RGB or RGBA, not interlaced: what weston-screenshooter writes."""
        with open(path, "rb") as f:
            data = f.read()
        pos, idat = 8, b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                assert depth == 8 and colour in (2, 6) and interlace == 0, path
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        channels = 3 if colour == 2 else 4
        raw, stride = zlib.decompress(idat), width * channels
        rows, previous = [], bytearray(stride)
        for y in range(height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b, c = previous[i], previous[i - channels] if i >= channels else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + b) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (a + b) // 2) & 0xFF
                elif kind == 4:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            rows.append(line)
            previous = line
        rgb = bytearray()
        for line in rows:
            if channels == 3:
                rgb += line
            else:
                for x in range(width):
                    rgb += line[x * 4:x * 4 + 3]
        return Picture(width, height, bytes(rgb))

    def drawing_area(self):
        """(x, y, width, height) of the drawing surface: the rectangle around the first pixel of
        the dark blue background, reaching to the dialog's face on every side; None without one."""
        pattern = bytes(BACKGROUND)
        for y in range(0, self.height, 8):
            row = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
            at = row.find(pattern)
            while at >= 0 and at % 3 != 0:
                at = row.find(pattern, at + 1)
            if at < 0:
                continue
            x = at // 3
            left, right, top, bottom = x, x, y, y
            while left > 0 and self.pixel(left - 1, y) != FACE:
                left -= 1
            while right + 1 < self.width and self.pixel(right + 1, y) != FACE:
                right += 1
            while top > 0 and self.pixel(x, top - 1) != FACE:
                top -= 1
            while bottom + 1 < self.height and self.pixel(x, bottom + 1) != FACE:
                bottom += 1
            return (left, top, right - left + 1, bottom - top + 1)
        return None


class Compositor:
    """A headless compositor in a private runtime folder; socket wayland-1 there."""

    def __init__(self, owner):
        self.dir = tempfile.mkdtemp(prefix="vestrimo-wayland-")
        _folders.append(self.dir)
        os.chown(self.dir, owner, owner)
        os.chmod(self.dir, 0o700)
        self.log = os.path.join(self.dir, "compositor.log")

    def env(self, **extra):
        # What chooses the window system or libdecor's plugin comes from the test, never from
        # the shell that started it.
        left_out = ("DISPLAY", "WAYLAND_DISPLAY", "VESTRIMO_PLATFORM", "LIBDECOR_PLUGIN_DIR")
        env = {k: v for k, v in os.environ.items() if k not in left_out}
        env.update(XDG_RUNTIME_DIR=self.dir, WAYLAND_DISPLAY="wayland-1", **extra)
        return env

    def wait_for_socket(self):
        if not wait_for(lambda: os.path.exists(os.path.join(self.dir, "wayland-1"))):
            with open(self.log) as f:
                raise RuntimeError("the compositor did not start:\n" + f.read())

    def run_program(self, binary, **extra):
        """The program as a client, its standard error kept in a file (stderr_of)."""
        return self.run_program_with_args([binary], **extra)

    def run_program_with_args(self, command, **extra):
        err = tempfile.NamedTemporaryFile(prefix="vestrimo-stderr-", delete=False)
        _folders.append(err.name)
        program = start(command, env=self.env(**extra), stdout=subprocess.DEVNULL, stderr=err)
        program.stderr_path = err.name
        return program


class Sway(Compositor):
    def __init__(self, scale=1):
        super().__init__(NOBODY)
        config = os.path.join(self.dir, "config")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {1600 * scale}x{1000 * scale} scale {scale}\n"
                    "xwayland disable\n"
                    'for_window [app_id=".*"] floating enable\n')
        env = {"PATH": os.environ["PATH"], "HOME": self.dir, "XDG_RUNTIME_DIR": self.dir,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman"}
        with open(self.log, "w") as log:
            self.process = start(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}",
                                  "--clear-groups", "sway", "-c", config],
                                 env=env, stdout=log, stderr=subprocess.STDOUT)
        self.wait_for_socket()
        self.socket = wait_for(lambda: next(
            (os.path.join(self.dir, n) for n in os.listdir(self.dir) if n.startswith("sway-ipc")),
            None))
        self.keyboard = None

    def msg(self, *args):
        out = subprocess.run(["swaymsg", "-s", self.socket, "-r", *args], capture_output=True,
                             text=True, timeout=10)
        return json.loads(out.stdout) if out.stdout.strip() else None

    def window(self):
        """The program's node in the tree, once it is mapped."""
        def walk(node):
            if node.get("app_id") == APP_ID:
                return node
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                found = walk(child)
                if found:
                    return found
            return None
        return walk(self.msg("-t", "get_tree") or {})

    def screenshot(self):
        path = os.path.join(self.dir, "shot.ppm")
        subprocess.run(["grim", "-t", "ppm", path], env=self.env(), check=True, timeout=20)
        return Picture.from_ppm(path)

    def add_keyboard(self):
        """With no input devices the seat has no keyboard until wtype makes one; this one stays."""
        if self.keyboard is None:
            self.keyboard = start(["wtype", "-s", "100000000"], env=self.env())

    def key(self, name):
        subprocess.run(["wtype", "-s", "200", "-k", name], env=self.env(), check=True, timeout=10)


class Weston(Compositor):
    def __init__(self):
        super().__init__(0)
        with open(self.log, "w") as log:
            self.process = start(["weston", "--backend=headless-backend.so", "--use-gl",
                                  "--debug", "--socket=wayland-1", "--width=1600",
                                  "--height=1000", "--no-config"],
                                 env=self.env(HOME=self.dir), cwd=self.dir, stdout=log,
                                 stderr=subprocess.STDOUT)
        self.wait_for_socket()

    def screenshot(self):
        before = set(os.listdir(self.dir))
        subprocess.run(["weston-screenshooter"], env=self.env(), cwd=self.dir, check=True,
                       timeout=20)
        new = [n for n in set(os.listdir(self.dir)) - before if n.endswith(".png")]
        assert len(new) == 1, new
        return Picture.from_png(os.path.join(self.dir, new[0]))


def with_drawing_area(shot):
    """The screenshot once the first frame shows in it, else None."""
    return shot if shot.drawing_area() else None


def stderr_of(program):
    with open(program.stderr_path) as f:
        return f.read()


def keep_file(path):
    """Removed with the rest at exit."""
    _folders.append(path)
