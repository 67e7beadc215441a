"""A level, vehicle or settings file that cannot be used stops the game before it starts: exit status 2, nothing
on standard output, and one line on standard error naming the file, the line and the field."""

import os
import shutil
import subprocess
import tempfile
import unittest

import driver_session

BINARY = None


class BadLevelContent(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="mudtrack-levels-")
        self.content = os.path.join(self.root, "content")
        shutil.copytree(os.path.join(os.path.dirname(BINARY), "content"), self.content)

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_game(self):
        return subprocess.run([BINARY, "--headless", "--drive", "--content", self.content], input=b"",
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)

    def test_the_shipped_content_starts_the_game(self):
        done = self.run_game()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr, b"")

    def test_a_misspelt_key_stops_start_up_with_one_line(self):
        shared = os.path.join(self.content, "levels", "shared.toml")
        with open(shared) as f:
            lines = f.read().split("\n")
        line = next(i for i, text in enumerate(lines) if text.startswith("time = 120")) + 1
        lines[line - 1] = "tiem = 120"
        with open(shared, "w") as f:
            f.write("\n".join(lines))
        done = self.run_game()
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stdout, b"")
        # The record's missing time is found before the misspelt key is.
        self.assertEqual(done.stderr.decode(), "mudtrack: %s:%d: levels[0].time: missing\n" % (shared, line - 2))

    def test_a_bad_vehicles_file_stops_start_up_with_one_line(self):
        vehicles = os.path.join(self.content, "vehicles.toml")
        with open(vehicles, "a") as f:
            f.write("\nwheels = 7\n")
        done = self.run_game()
        self.assertEqual(done.returncode, 2)
        self.assertEqual(done.stdout, b"")
        self.assertIn(vehicles, done.stderr.decode())
        self.assertEqual(done.stderr.decode().count("\n"), 1)

    def test_a_bad_settings_file_stops_start_up_with_one_line_naming_the_key(self):
        settings = os.path.join(self.content, "settings.toml")
        with open(settings) as f:
            shipped = f.read()
        end = shipped.count("\n") + 1
        cases = [
            (shipped + "interstitial_cap_secs = 30\n", "%d: simulated_ads.interstitial_cap_secs: unknown key" % end),
            (shipped + "[tertiary_ads]\ngame_id = \"1\"\n", "%d: tertiary_ads: unknown key" % end),
            (shipped.replace('product_name = "Mudtrack"', 'product_name = "Mud\\ntrack\\u001B[2J"'),
             '11: app.product_name: expected a name, got "Mud\\ntrack\\x1b[2J"'),
        ]
        for text, message in cases:
            with self.subTest(message=message):
                with open(settings, "w") as f:
                    f.write(text)
                done = self.run_game()
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, b"")
                self.assertEqual(done.stderr.decode(), "mudtrack: %s:%s\n" % (settings, message))


if __name__ == "__main__":
    BINARY = driver_session.binary_from_argv()
    unittest.main()
