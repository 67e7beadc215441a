"""The preferences file of a real launch: writes that fail, a second copy of the game, and paths that are not ours."""

import glob
import json
import os
import random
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


def launch(prefs, where="--prefs"):
    """A whole launch with nothing to do; returns its exit status, standard output and standard error."""
    done = subprocess.run([SessionTest.binary, "--headless", "--drive", where, prefs], stdin=subprocess.DEVNULL,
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



def make_save(path, coins=500):
    """A save the game itself wrote, holding coins."""
    line = json.dumps({"cmd": "prefs.set", "key": "TotalCoins", "int": coins}).encode()
    assert driver_session.run_file(SessionTest.binary, [line], "--prefs", path)[0] == 0


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def alter_save(*statements):
    """A save of the game that another program changed afterwards."""
    def make(path):
        make_save(path)
        with sqlite3.connect(path) as db:
            for statement in statements:
                db.execute(statement)
        db.close()
    return make


def make_shm_folder(path):
    make_save(path)
    os.mkdir(path + "-shm")


class SaveFilesThatAreNotOurs(PrefsFileTest):
    def test_a_save_the_game_cannot_trust_is_refused_in_one_line_and_left_byte_for_byte(self):
        cases = [
            ("a text file", lambda p: write(p, b"Things to buy:\nmilk\n"), "it is not an SQLite database"),
            ("a PNG picture", lambda p: write(p, b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR" + bytes(300)),
             "it is not an SQLite database"),
            ("random bytes", lambda p: write(p, random.Random(7).randbytes(5000)), "it is not an SQLite database"),
            ("a newer version's save", alter_save("PRAGMA user_version=2"), "made by a newer version"),
            ("a trigger on prefs",
             alter_save("CREATE TRIGGER swallow BEFORE INSERT ON prefs BEGIN SELECT raise(ignore); END"),
             'the trigger "swallow"'),
            ("an extra table", alter_save("CREATE TABLE extra(x)"), 'the table "extra"'),
            ("a view", alter_save("CREATE VIEW coins AS SELECT 1"), 'the view "coins"'),
            ("a folder as -shm", make_shm_folder, "-shm is a folder"),
        ]
        for what, make, reason in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                prefs = os.path.join(folder, "prefs.sqlite3")
                make(prefs)
                before = snapshot(folder)
                status, out, err = launch(prefs)
                self.assertEqual((status, out), (1, b""), err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertTrue(err.startswith("mudtrack: cannot use preferences file %s: " % prefs), err)
                self.assertIn(reason, err)
                self.assertEqual(snapshot(folder), before)


class SaveFilesThatAreOurs(PrefsFileTest):
    def test_an_empty_file_and_a_version_0_save_open_and_keep_their_progress(self):
        cases = [("an empty file", lambda p: write(p, b""), None),
                 ("a version 0 save", alter_save("PRAGMA user_version=0"), 500)]
        for what, make, coins in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                prefs = os.path.join(folder, "prefs.sqlite3")
                make(prefs)
                status, _, err = launch(prefs)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(stored(prefs, "TotalCoins"), coins)
                self.assertEqual(glob.glob(prefs + ".damaged-*"), [])

    def test_a_damaged_save_is_moved_aside_and_the_game_starts_afresh(self):
        make_save(self.prefs)
        with open(self.prefs, "r+b") as f:
            f.seek(4096)
            f.write(b"#" * 8192)
        with open(self.prefs, "rb") as f:
            damaged = f.read()
        status, _, err = launch(self.prefs)
        self.assertEqual(status, 0, err)
        moved = glob.glob(self.prefs + ".damaged-*")
        self.assertEqual(len(moved), 1, moved)
        with open(moved[0], "rb") as f:
            self.assertEqual(f.read(), damaged)
        self.assertIsNone(stored(self.prefs, "TotalCoins"))


class LinkedDataFolder(PrefsFileTest):
    def test_a_second_copy_through_a_symbolic_link_is_refused_and_the_first_plays_on(self):
        real = os.path.join(self.folder.name, "real")
        os.mkdir(real)
        self.session = DriverSession(self.binary, "--data-dir", real)
        self.ok("prefs.set", key="TotalCoins", int=500)

        linked_folder = os.path.join(self.folder.name, "linked")
        os.symlink(real, linked_folder)
        linked_save = os.path.join(self.folder.name, "other")
        os.mkdir(linked_save)
        os.symlink(os.path.join(real, "prefs.sqlite3"), os.path.join(linked_save, "prefs.sqlite3"))
        for what, folder in [("a linked data folder", linked_folder), ("a linked save", linked_save)]:
            with self.subTest(what):
                status, out, err = launch(folder, "--data-dir")
                self.assertEqual((status, out), (1, b""), err)
                self.assertEqual(err, "mudtrack: the game is already running with preferences file %s\n"
                                 % os.path.join(folder, "prefs.sqlite3"))

        self.ok("prefs.set", key="TotalCoins", int=1000)
        self.assertEqual(self.session.finish()[0], 0)
        self.assertEqual(stored(os.path.join(real, "prefs.sqlite3"), "TotalCoins"), 1000)

if __name__ == "__main__":
    driver_session.main()
