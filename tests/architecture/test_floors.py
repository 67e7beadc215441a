"""Every folder of src/ stands on a floor of ARCHITECTURE.md, and includes only headers of its own folder and
of folders on floors below it.

    python3 tests/architecture/test_floors.py [REPO]"""

import pathlib
import re
import sys
import unittest

ROOT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def floors(architecture):
    """{folder: floor number, 0 the lowest} from the ```floors block, which lists the top floor first."""
    block = re.search(r"^```floors\n(.*?)^```", architecture, re.M | re.S)
    if not block:
        raise ValueError("ARCHITECTURE.md has no ```floors block")
    rows = [line.split() for line in block.group(1).splitlines() if line.strip()]
    return {folder: len(rows) - 1 - i for i, row in enumerate(rows) for folder in row}


def source_folders(src):
    return {f.parent.relative_to(src).as_posix() for f in src.rglob("*") if f.suffix in (".h", ".cpp")}


def imports_up(src, floor_of):
    """(file, included header, why) for every include that leaves its folder for one not below it."""
    faults = []
    for f in sorted(src.rglob("*")):
        if f.suffix not in (".h", ".cpp"):
            continue
        folder = f.parent.relative_to(src).as_posix()
        for header in INCLUDE.findall(f.read_text()):
            if not (src / header).is_file():
                continue  # a library's header, not ours
            target = pathlib.PurePosixPath(header).parent.as_posix()
            if target != folder and floor_of[target] >= floor_of[folder]:
                faults.append((f.relative_to(ROOT).as_posix(), header, f"{target} is not below {folder}"))
    return faults


class Floors(unittest.TestCase):
    def setUp(self):
        self.src = ROOT / "src"
        self.floor_of = floors((ROOT / "ARCHITECTURE.md").read_text())

    def test_every_source_folder_stands_on_one_floor(self):
        missing = source_folders(self.src) - self.floor_of.keys()
        self.assertEqual(sorted(missing), [], "folders of src/ on no floor of ARCHITECTURE.md")
        gone = self.floor_of.keys() - source_folders(self.src)
        self.assertEqual(sorted(gone), [], "floors of ARCHITECTURE.md naming folders src/ no longer has")

    def test_no_folder_imports_a_folder_on_its_floor_or_above(self):
        faults = imports_up(self.src, self.floor_of)
        self.assertEqual(faults, [], "\n".join(f"{f}: includes {h}: {why}" for f, h, why in faults))


class FloorRule(unittest.TestCase):
    """The rule itself, on a tree made for it."""

    def test_an_include_up_a_floor_or_across_one_is_found(self):
        import tempfile

        with tempfile.TemporaryDirectory() as tmp:
            src = pathlib.Path(tmp)
            for name, text in {
                "low/a.h": "",
                "mid/b.h": '#include "low/a.h"\n#include <vector>\n',
                "mid/c.cpp": '#include "mid/b.h"\n#include "top/d.h"\n',
                "side/e.h": '#include "mid/b.h"\n',
                "top/d.h": '#include "mid/b.h"\n',
            }.items():
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text)
            floor_of = floors("```floors\ntop\nmid side\nlow\n```\n")
            global ROOT
            saved, ROOT = ROOT, src
            try:
                found = [(f, h) for f, h, _ in imports_up(src, floor_of)]
            finally:
                ROOT = saved
            self.assertEqual(found, [("mid/c.cpp", "top/d.h"), ("side/e.h", "mid/b.h")])


if __name__ == "__main__":
    unittest.main()
