"""A mudtrack process under the automation driver, one command at a time, for the end-to-end tests."""

import contextlib
import json
import sqlite3
import subprocess
import sys
import time
import unittest


def binary_from_argv():
    """The mudtrack binary is the first argument; the rest go to unittest."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s PATH_TO_MUDTRACK [unittest options]" % sys.argv[0])
    return sys.argv.pop(1)


def wait_for_main_menu(game, prefs, seconds=60):
    """Waits until a game in its window has reached the main menu, which it tells nobody on its standard
    output: the splash stores "AppOpen" = 1 in `prefs` as it hands over. False when the game ended first."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and game.poll() is None:
        try:
            with contextlib.closing(sqlite3.connect("file:%s?mode=ro" % prefs, uri=True, timeout=1)) as db:
                row = db.execute("SELECT int_value FROM prefs WHERE key = 'AppOpen'").fetchone()
                if row and row[0] == 1:
                    return True
        except sqlite3.Error:
            pass  # not made yet, or busy with a write
        time.sleep(0.1)
    return False


def command(binary, flags, headless):
    return [binary, *(["--headless"] if headless else []), "--drive", *flags]


class DriverSession:
    def __init__(self, binary, *flags, headless=True, env=None):
        self.process = subprocess.Popen(
            command(binary, flags, headless),
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            env=env,
        )

    def send_raw(self, line):
        """Sends one line (bytes, without its line end) and returns the parsed reply."""
        self.process.stdin.write(line + b"\n")
        self.process.stdin.flush()
        return self.read()

    def send(self, cmd, **fields):
        return self.send_raw(json.dumps({"cmd": cmd, **fields}).encode())

    def read(self):
        reply = self.process.stdout.readline()
        if not reply:
            raise AssertionError("mudtrack ended without a reply (status %s)" % self.process.wait(timeout=10))
        return json.loads(reply)

    def finish(self):
        """Closes the input; returns the exit status and whatever else was written."""
        rest, _ = self.process.communicate(timeout=30)
        return self.process.returncode, rest

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        for stream in (self.process.stdin, self.process.stdout):
            stream.close()


def run_file(binary, lines, *flags, headless=True, env=None):
    """Runs a whole command file at once; returns (exit status, standard output bytes)."""
    done = subprocess.run(
        command(binary, flags, headless),
        input=b"".join(line + b"\n" for line in lines),
        stdout=subprocess.PIPE,
        env=env,
        timeout=60,
    )
    return done.returncode, done.stdout


class SessionTest(unittest.TestCase):
    binary = None

    def setUp(self):
        self.session = DriverSession(self.binary)

    def tearDown(self):
        self.session.close()

    def without_app_open_ads(self):
        """The main menu asks for an app-open ad on every arrival, and one that comes covers the game until
        it is closed. Tests of other things answer every app-open load with no ad; send it before any frame
        runs, since the first load is asked for in the first frames."""
        self.ok("ads.fill", network="primary", format="appOpen", result="noad")

    def take_over(self):
        """What a player does in a level before the first move: skips the tour (Space) and puts what it brings
        up away (Return). The countdown starts and the player's controls take hold as the objective goes."""
        self.ok("key", key="Space")
        self.ok("frames", n=2)
        self.ok("key", key="Return")
        self.ok("frames", n=2)

    def entity(self, path):
        """The summary of the entity at `path`, which must be there."""
        found = self.ok("find", path=path)
        self.assertIs(found["found"], True, path)
        return found["entity"]

    def active(self, path):
        return self.entity(path)["activeInHierarchy"]

    def ok(self, cmd, **fields):
        reply = self.session.send(cmd, **fields)
        self.assertIs(reply.get("ok"), True, "%s %s -> %s" % (cmd, fields, reply))
        return reply


def main():
    SessionTest.binary = binary_from_argv()
    unittest.main()
