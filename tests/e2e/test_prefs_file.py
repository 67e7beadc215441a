"""The preferences file of a real launch: writes that fail, a second copy of the game, and paths that are not ours."""

import os
import sqlite3
import subprocess
import tempfile
import unittest

import driver_session
from driver_session import DriverSession, SessionTest


def stored(prefs, key):
    """The value on disk, read as another program would, or None."""
    with sqlite3.connect(prefs) as db:
        row = db.execute("SELECT coalesce(int_value, text_value) FROM prefs WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def snapshot(folder):
    """Each entry of the folder: its kind, and a regular file's bytes."""
    entries = {}
    for entry in os.scandir(folder):
        if entry.is_file(follow_symlinks=False):
            with open(entry.path, "rb") as f:
                entries[entry.name] = f.read()
        else:
            entries[entry.name] = os.lstat(entry.path).st_mode
    return entries


def launch(prefs):
    """A whole launch with nothing to do; returns its exit status, standard output and standard error."""
    done = subprocess.run([SessionTest.binary, "--headless", "--drive", "--prefs", prefs], stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr.decode()


class PrefsFileTest(SessionTest):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.prefs = os.path.join(self.folder.name, "prefs.sqlite3")
        self.session = None

    def tearDown(self):
        if self.session:
            self.session.close()
        self.folder.cleanup()


class FailedWrites(PrefsFileTest):
    def test_a_write_under_another_programs_lock_answers_an_error_and_lands_with_the_next_write(self):
        self.session = DriverSession(self.binary, "--prefs", self.prefs)
        self.ok("prefs.set", key="TotalCoins", int=0)
        other = sqlite3.connect(self.prefs, isolation_level=None)
        try:
            other.execute("BEGIN IMMEDIATE")
            since = self.ok("log")["next"]
            reply = self.session.send("prefs.set", key="TotalCoins", int=500)
            self.assertIs(reply["ok"], False)
            self.assertIn('"TotalCoins"', reply["error"])
            self.assertIn("locked", reply["error"])
            errors = [line["text"] for line in self.ok("log", since=since)["lines"] if line["level"] == "error"]
            self.assertEqual(len(errors), 1, errors)
            self.assertIn('"TotalCoins"', errors[0])
            self.assertIn("locked", errors[0])
            self.assertEqual(self.ok("prefs.get", key="TotalCoins")["value"], 500, "kept for this session")
            other.execute("ROLLBACK")
        finally:
            other.close()
        self.assertEqual(stored(self.prefs, "TotalCoins"), 0)

        self.ok("prefs.set", key="SelectedVehicle", int=2)
        self.assertEqual(stored(self.prefs, "TotalCoins"), 500)
        self.assertEqual(stored(self.prefs, "SelectedVehicle"), 2)


class SecondCopy(PrefsFileTest):
    def test_a_second_copy_on_the_same_file_says_so_and_exits_1_and_the_first_plays_on(self):
        self.session = DriverSession(self.binary, "--prefs", self.prefs)
        self.ok("prefs.set", key="TotalCoins", int=500)
        status, out, err = launch(self.prefs)
        self.assertEqual((status, out), (1, b""))
        self.assertEqual(err, "mudtrack: the game is already running with preferences file %s\n" % self.prefs)
        self.ok("prefs.set", key="TotalCoins", int=1000)
        self.assertEqual(self.session.finish()[0], 0)
        self.assertEqual(stored(self.prefs, "TotalCoins"), 1000)
        self.assertEqual(launch(self.prefs)[0], 0, "free again once the first copy has ended")


def make_foreign_database(path):
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE scores(name TEXT, value INTEGER)")
        db.execute("INSERT INTO scores VALUES('first', 12)")
    db.close()


class PathsThatAreNotOurs(PrefsFileTest):
    def test_a_folder_a_fifo_and_another_programs_database_are_refused_in_one_line_and_left_alone(self):
        cases = [("a folder", os.mkdir), ("a FIFO", os.mkfifo), ("another program's database", make_foreign_database)]
        for what, make in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                prefs = os.path.join(folder, "prefs.sqlite3")
                make(prefs)
                before = snapshot(folder)
                status, out, err = launch(prefs)
                self.assertEqual((status, out), (1, b""))
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith("mudtrack: cannot use preferences file %s: " % prefs), err)
                self.assertIn(what, err)
                self.assertEqual(snapshot(folder), before)


if __name__ == "__main__":
    driver_session.main()
