"""An installed copy (cmake --install into a fresh prefix) started from an unrelated folder plays with its
own content, --content overrides it, and a program without content says where it looked."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from driver_session import DriverSession

CMAKE = BUILD = None
TITLE = "Canvas/Title"  # the splash scene's title shows the product name from settings.toml


def with_product_name(settings_file, name):
    with open(settings_file) as f:
        text = f.read()
    assert 'product_name = "Mudtrack"' in text
    with open(settings_file, "w") as f:
        f.write(text.replace('product_name = "Mudtrack"', 'product_name = "%s"' % name))


class InstalledCopy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="mudtrack-install-")
        cls.prefix = os.path.join(cls.root, "prefix")
        subprocess.run([CMAKE, "--install", BUILD, "--prefix", cls.prefix], check=True, stdout=subprocess.DEVNULL)
        cls.program = os.path.join(cls.prefix, "bin", "mudtrack")
        cls.content = os.path.join(cls.prefix, "share", "mudtrack")
        cls.mine = os.path.join(cls.root, "my content")
        shutil.copytree(cls.content, cls.mine)
        with_product_name(os.path.join(cls.content, "settings.toml"), "Mudtrack Installed")
        with_product_name(os.path.join(cls.mine, "settings.toml"), "Mudtrack Elsewhere")
        # Started from a folder that holds no content, far from the source and build trees.
        cls.elsewhere = os.path.join(cls.root, "elsewhere")
        os.mkdir(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def run_program(self, program, *flags):
        return subprocess.run([program, "--headless", "--drive", *flags], input=b"", cwd=self.elsewhere,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)

    def title(self, *flags):
        here = os.getcwd()
        os.chdir(self.elsewhere)
        session = DriverSession(self.program, *flags)
        os.chdir(here)
        try:
            reply = session.send("find", path=TITLE)
            self.assertIs(reply.get("ok"), True, reply)
            return reply["entity"]["text"]
        finally:
            session.close()

    def test_the_prefix_holds_the_program_its_content_a_desktop_entry_and_an_icon(self):
        for path in ["bin/mudtrack", "share/mudtrack/settings.toml", "share/applications/mudtrack.desktop",
                     "share/icons/hicolor/scalable/apps/mudtrack.svg"]:
            self.assertTrue(os.path.isfile(os.path.join(self.prefix, path)), path)
        with open(os.path.join(self.prefix, "share/applications/mudtrack.desktop")) as f:
            entry = f.read()
        self.assertIn("\nExec=mudtrack\n", entry)
        self.assertIn("\nIcon=mudtrack\n", entry)

    def test_the_installed_program_reads_the_installed_content(self):
        self.assertEqual(self.title(), "Mudtrack Installed")

    def test_the_content_flag_overrides_the_installed_content(self):
        self.assertEqual(self.title("--content", self.mine), "Mudtrack Elsewhere")

    def test_a_folder_that_is_not_content_is_a_bad_command_line(self):
        done = self.run_program(self.program, "--content", self.elsewhere)
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"--content: '%s' is not a content folder" % self.elsewhere.encode(), done.stderr)
        self.assertEqual(done.stdout, b"")

    def test_a_program_moved_away_from_its_content_says_where_it_looked(self):
        alone = os.path.join(self.root, "alone")
        os.makedirs(alone, exist_ok=True)
        shutil.copy(self.program, alone)
        done = self.run_program(os.path.join(alone, "mudtrack"))
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"found no content folder", done.stderr)
        self.assertIn(os.path.join(alone, "content").encode(), done.stderr)
        self.assertIn(b"--content DIR", done.stderr)


if __name__ == "__main__":
    CMAKE, BUILD = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
