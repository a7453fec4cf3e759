#!/usr/bin/env python3
"""The real program under real Wayland compositors, headless: sway (wlroots: the compositor's
title bar, scale changes, a virtual keyboard through wtype, screenshots through grim) and
weston (no server-side decorations: libdecor draws them). Each case starts its compositor in a
private runtime folder and stops it, with everything else it started, however the case ends.

Environment: VESTRIMO_WAYLAND_BINARY, the program; VESTRIMO_DEMO_FRAME_MATCH, the judge of its
frames (tests/platform/wayland/demo_frame_match.cpp); VESTRIMO_SDL2_ES_CUBE, VESTRIMO_CAPTURE and
VESTRIMO_FRAME_COMPARE, the SDL2 example in OpenGL ES 3.0 with the engine's build for it, the
capture tool and the comparison of their frames (that case is skipped without them). Run as root: sway refuses root and runs
as nobody, weston runs as root.
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compositors import (APP_ID, FACE, Sway, Weston, clean_up, keep_file, stderr_of,  # noqa: E402
                         stop, wait_for, with_drawing_area)

BINARY = os.environ.get("VESTRIMO_WAYLAND_BINARY", "")
FRAME_MATCH = os.environ.get("VESTRIMO_DEMO_FRAME_MATCH", "")
SDL2_ES_CUBE = os.environ.get("VESTRIMO_SDL2_ES_CUBE", "")
CAPTURE = os.environ.get("VESTRIMO_CAPTURE", "")
FRAME_COMPARE = os.environ.get("VESTRIMO_FRAME_COMPARE", "")
# The example's frames against the capture tool's, as the install stage compares them: its own
# yellow triangle in the lower left corner left out, and there.
GL3_COMPARE = ["--within", "2", "--share", "99.9", "--except", "16,486,80,62",
               "--expect", "56,526,ffff00"]
# The share of a frame's pixels that must agree with the engine's frame drawn off screen, each
# channel within demo-frame-match's tolerance: the same bound as the web page's frames.
REQUIRED_AGREEMENT = 0.995


def ended(program, limit=10.0):
    try:
        return program.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        return None


def frame_agreement(shot, area):
    """What demo-frame-match says of the drawing area: (angle, agreement)."""
    path = tempfile.NamedTemporaryFile(suffix=".ppm", delete=False).name
    keep_file(path)
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (shot.width, shot.height) + shot.rgb)
    out = subprocess.run([FRAME_MATCH, path, *map(str, area)], capture_output=True, text=True,
                         check=True, timeout=300).stdout.split()
    return int(out[1]), float(out[3])


class SwayTest(unittest.TestCase):
    def tearDown(self):
        clean_up()

    def test_window_identity_size_and_frames_at_each_scale(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                sway = Sway(scale)
                program = sway.run_program(BINARY)
                window = wait_for(sway.window)
                self.assertIsNotNone(window, "no window of the program appeared: "
                                     + stderr_of(program))
                self.assertEqual(window["name"], "Vestrimo")
                shot = wait_for(lambda: with_drawing_area(sway.screenshot()))
                self.assertIsNotNone(shot, "no dark blue drawing area in the screenshot")
                area = shot.drawing_area()
                self.assertEqual(area[2:], (750 * scale, 559 * scale))
                angle, agreement = frame_agreement(shot, area)
                print(f"\n  scale {scale}: drawing area {area[2]} x {area[3]}, the frame of "
                      f"{angle} degrees, agreement {agreement:.6f}", file=sys.stderr)
                self.assertGreaterEqual(agreement, REQUIRED_AGREEMENT,
                                        f"closest frame: the cube turned by {angle} degrees")
                if scale == 2:
                    # The output goes back to scale 1 under the running program.
                    sway.msg("output", "HEADLESS-1", "resolution", "1600x1000", "scale", "1")
                    # Until the compositor shows the change: each screenshot is its latest frame.
                    seen = []

                    def scaled_back():
                        area = sway.screenshot().drawing_area()
                        seen.append(area and area[2:])
                        return seen[-1] == (750, 559)
                    self.assertTrue(wait_for(scaled_back), f"drawing area sizes seen: {seen[-3:]}")
                self.assertIsNone(program.poll(), stderr_of(program))
                self.assertEqual(stderr_of(program), "")
                clean_up()

    def test_esc_enter_and_the_close_request_end_with_status_0(self):
        sway = Sway()
        for how in ("Escape", "Return", "close"):
            with self.subTest(how=how):
                program = sway.run_program(BINARY)
                try:
                    self.assertIsNotNone(wait_for(sway.window), stderr_of(program))
                    if how == "close":
                        sway.msg(f"[app_id={APP_ID}]", "kill")
                    else:
                        # The keyboard appears after the window: the seat's capabilities change.
                        sway.add_keyboard()
                        sway.key(how)
                    self.assertEqual(ended(program), 0,
                                     "exit status (None: still running) " + stderr_of(program))
                    self.assertEqual(stderr_of(program), "")
                finally:
                    # The next case starts with no window of ours.
                    stop(program)
                    wait_for(lambda: sway.window() is None)

    def test_compositor_gone_ends_the_program_with_one_line(self):
        sway = Sway()
        program = sway.run_program(BINARY)
        self.assertIsNotNone(wait_for(sway.window), stderr_of(program))
        stop(sway.process)
        status = ended(program, 5.0)
        self.assertIsNotNone(status, "still running without its compositor")
        self.assertNotEqual(status, 0)
        self.assertRegex(stderr_of(program), r"^[^\n]*Wayland compositor[^\n]*\n$")


    @unittest.skipUnless(SDL2_ES_CUBE and CAPTURE and FRAME_COMPARE, "no SDL2 example built")
    def test_sdl2_example_in_opengl_es_draws_the_capture_tools_frames(self):
        out = tempfile.mkdtemp(prefix="vestrimo-sdl2-es-")
        keep_file(out)
        subprocess.run([CAPTURE, "--frames", "91", "--out", os.path.join(out, "capture")],
                       check=True, capture_output=True, timeout=300)
        sway = Sway()
        program = sway.run_program_with_args([SDL2_ES_CUBE, "91", out], SDL_VIDEODRIVER="wayland")
        self.assertEqual(ended(program, 120), 0, stderr_of(program))
        for frame in ("0001", "0046", "0091"):
            result = subprocess.run(
                [FRAME_COMPARE, *GL3_COMPARE, os.path.join(out, f"frame-{frame}.ppm"),
                 os.path.join(out, "capture", f"frame-{frame}.png")],
                capture_output=True, text=True, timeout=60)
            self.assertEqual(result.returncode, 0, f"frame {frame}: {result.stdout}")


class WestonTest(unittest.TestCase):
    def tearDown(self):
        clean_up()

    def test_libdecor_draws_the_title_bar_where_the_compositor_does_not(self):
        """With the plugin, a bar of one colour lies on the dialog's face; without it, the desktop
        shows there and one line says why."""
        no_plugins = tempfile.mkdtemp(prefix="vestrimo-no-plugins-")
        keep_file(no_plugins)
        for plugin_dir, bar in ((None, True), (no_plugins, False)):
            with self.subTest(plugins=plugin_dir or "installed"):
                weston = Weston()
                extra = {"LIBDECOR_PLUGIN_DIR": plugin_dir} if plugin_dir else {}
                program = weston.run_program(BINARY, **extra)
                shot = wait_for(lambda: with_drawing_area(weston.screenshot()))
                self.assertIsNotNone(shot, "no drawing area in the screenshot: "
                                     + stderr_of(program))
                x, y, width, _ = shot.drawing_area()
                # The face above the drawing area, then whatever lies above the face.
                top = y - 1
                while top > 0 and shot.pixel(x, top) == FACE:
                    top -= 1
                row = [shot.pixel(px, top - 4) for px in range(x, x + width)]
                commonest = max(set(row), key=row.count)
                one_colour = row.count(commonest) / len(row) >= 0.9
                self.assertEqual(one_colour, bar, f"row above the face: mostly {commonest}")
                if bar:
                    self.assertEqual(stderr_of(program), "")
                else:
                    self.assertRegex(stderr_of(program), r"^[^\n]*no libdecor plugin[^\n]*\n$")
                clean_up()


if __name__ == "__main__":
    if os.geteuid() != 0 or not BINARY or not FRAME_MATCH:
        sys.exit("run as root with VESTRIMO_WAYLAND_BINARY and VESTRIMO_DEMO_FRAME_MATCH set")
    unittest.main(verbosity=2)
