"""The game window: screenshots of what it draws under the driver, replies that do not depend on it, a
windowed run that ends when the desktop asks it to, and what happens when there is no display at all."""

import os
import re
import signal
import struct
import subprocess
import tempfile
import time
import unittest
import zlib

import driver_session
import test_determinism
from driver_session import DriverSession

# The determinism file, then the ads the window has drawn in the menu all the while.
SAME_WITH_OR_WITHOUT_WINDOW = test_determinism.COMMANDS + [
    b'{"cmd":"until","scene":"MainMenu","max_seconds":10}',
    b'{"cmd":"advance","seconds":2}',
    b'{"cmd":"ads"}',
]
NO_DISPLAY_LINE = re.compile(rb"mudtrack: no display \(.+\); run with --headless to play without a window\n")


def environment(**changes):
    """This environment with `changes` made; a value of None unsets the variable."""
    env = dict(os.environ)
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


# A window on the software renderer through EGL, with no display server, and sound to nowhere.
WINDOWED = environment(SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
NO_DISPLAY = environment(SDL_VIDEODRIVER="x11", DISPLAY=None, WAYLAND_DISPLAY=None)


def read_png(path):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG, decoded with the standard library."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError("%s is not a PNG" % path)
    pos, header, compressed = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise AssertionError("%s: expected 8-bit RGB or RGBA, got depth %d colour type %d" % (path, depth, colour))
    return width, height, unfilter(zlib.decompress(compressed), width, height, 4 if colour == 6 else 3)


def unfilter(raw, width, height, bpp):
    stride, rows, prior = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left, up = row[i - bpp] if i >= bpp else 0, prior[i]
            upper_left = prior[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 0xFF
        rows.append(bytes(row))
        prior = row
    return rows


def filled_share_of_the_bar(rows):
    """The share of the loading bar's inner width drawn in its orange fill, along the bar's middle row.

    At 1280x720 the 1920x1080 reference canvas is scaled by 2/3: the bar's inside spans 1192 reference
    pixels from x 364, and its middle row is 580 reference pixels from the top."""
    scale = 720 / 1080
    row = rows[round(580 * scale)]
    bpp = len(row) // 1280
    left, inner = 364 * scale, 1192 * scale
    orange = sum(1 for x in range(round(left), round(left + inner))
                 if row[x * bpp] > 200 and 100 < row[x * bpp + 1] < 180 and row[x * bpp + 2] < 60)
    return orange / inner


class WindowedDriver(driver_session.SessionTest):
    @classmethod
    def setUpClass(cls):
        probe = subprocess.run(driver_session.command(cls.binary, [], headless=False), input=b'{"cmd":"frames","n":1}\n',
                               capture_output=True, env=WINDOWED, timeout=60)
        if probe.returncode != 0 and b"no display" in probe.stderr:
            raise unittest.SkipTest("the window cannot open here: " + probe.stderr.decode(errors="replace").strip())

    def setUp(self):
        self.session = DriverSession(self.binary, headless=False, env=WINDOWED)
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def screenshot(self, name):
        path = os.path.join(self.dir.name, name)
        self.assertEqual(self.ok("screenshot", file=path)["file"], path)
        return read_png(path)

    def test_screenshots_are_the_last_frame_drawn_at_the_window_size(self):
        self.without_app_open_ads()
        self.ok("until", scene="MainMenu", max_seconds=3)
        self.ok("prefs.set", key="SceneToLoad", string="MainMenu")
        self.ok("load", scene="Loading")
        self.ok("advance", seconds=2)
        width, height, early = self.screenshot("early.png")
        self.assertEqual((width, height), (1280, 720))
        self.assertAlmostEqual(filled_share_of_the_bar(early), 2 / 8, delta=0.02)
        self.ok("advance", seconds=4)
        _, _, later = self.screenshot("later.png")
        self.assertAlmostEqual(filled_share_of_the_bar(later), 6 / 8, delta=0.02)

    def test_what_cannot_be_written_is_refused_with_the_reason_and_the_game_goes_on(self):
        first = os.path.join(self.dir.name, "first.png")
        self.assertIn("nothing has been drawn yet", self.session.send("screenshot", file=first)["error"])
        self.ok("frames", n=1)
        for path, problem in [(os.path.join(self.dir.name, "missing", "shot.png"), "No such file or directory"),
                              (self.dir.name, "Is a directory")]:
            with self.subTest(path=path):
                reply = self.session.send("screenshot", file=path)
                self.assertIs(reply["ok"], False, reply)
                self.assertIn(path, reply["error"])
                self.assertIn(problem, reply["error"])
        self.assertEqual(os.listdir(self.dir.name), [])
        self.assertEqual(self.ok("frames", n=1)["frame"], 2)

    def test_the_window_changes_no_reply(self):
        windowed = driver_session.run_file(self.binary, SAME_WITH_OR_WITHOUT_WINDOW, "--keep-log", headless=False, env=WINDOWED)
        headless = driver_session.run_file(self.binary, SAME_WITH_OR_WITHOUT_WINDOW, "--keep-log")
        self.assertEqual(windowed, headless)


class WindowedRun(unittest.TestCase):
    def test_it_plays_quietly_and_ends_cleanly_when_the_desktop_asks_it_to_quit(self):
        with tempfile.TemporaryDirectory() as data:
            game = subprocess.Popen([driver_session.SessionTest.binary, "--data-dir", data], stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, env=WINDOWED)
            try:
                if not driver_session.wait_for_main_menu(game, os.path.join(data, "prefs.sqlite3")):
                    if b"no display" in game.stderr.read():
                        self.skipTest("the window cannot open here")
                    self.fail("the game did not reach the main menu")
                time.sleep(2)  # the menu's first frames, where the trace lines were
                self.assertIsNone(game.poll(), "the window keeps the game running")
                game.send_signal(signal.SIGTERM)  # what the desktop sends to close every window of a session
                out, err = game.communicate(timeout=10)
            finally:
                if game.poll() is None:
                    game.kill()
                game.wait()
                game.stdout.close()
                game.stderr.close()
            self.assertEqual((game.returncode, out, err), (0, b"", b""),
                             "no scene lines for the player, and nothing on the error stream in normal play")


class NoDisplay(unittest.TestCase):
    def test_a_windowed_run_says_so_in_one_line_and_exits_1(self):
        binary = driver_session.SessionTest.binary
        for flags, env in [([], NO_DISPLAY), (["--drive"], NO_DISPLAY), ([], environment(SDL_VIDEODRIVER=None, DISPLAY=None, WAYLAND_DISPLAY=None))]:
            with self.subTest(flags=flags, driver=env.get("SDL_VIDEODRIVER")):
                done = subprocess.run([binary, *flags], input=b'{"cmd":"state"}\n', capture_output=True, env=env, timeout=30)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, b"", "not a scene, not a reply")
                self.assertIsNotNone(NO_DISPLAY_LINE.fullmatch(done.stderr), done.stderr)

    def test_headless_needs_no_display_and_refuses_screenshots(self):
        session = DriverSession(driver_session.SessionTest.binary, env=NO_DISPLAY)
        try:
            self.assertEqual(session.send("frames", n=1)["frame"], 1)
            reply = session.send("screenshot", file=os.path.join(tempfile.gettempdir(), "never.png"))
            self.assertEqual(reply, {"ok": False, "error": "screenshot: screenshots need the window (not with --headless)"})
        finally:
            session.close()


if __name__ == "__main__":
    driver_session.main()
