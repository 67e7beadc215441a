#!/usr/bin/env python3
"""Every preference key is spelled once, in src/frame/pref_keys.h: no other file of src/ writes one of its
names as a string literal, so that a reader or writer cannot drift from the stored name, type or default.
Comments may name keys. A few literals are the same word used for something else, and are allowed by
their context: the inspector name of a script's field or operation, an entity's name, a label's name or
caption, and the operation a button or toggle calls.

Usage: pref_key_literals_test.py [repository root]; prints each offending literal and exits 1 on any."""
import pathlib
import re
import sys

HOME = pathlib.Path("src/frame/pref_keys.h")
KEY = re.compile(r'PrefKey<[\w:]+>\s+\w+\{"(\w+)"')
OTHER_USES = (
    r'\bin\.(?:field|op)\(\s*"{name}"',
    r'\b(?:entity|createEntity)\(\s*"{name}"',
    r'\blabel\(',
    r'\.add\([^;]*"{name}"\s*\)',
)


def literals(text):
    """(line number, literal's text, its line's code without comments) for each string literal."""
    found = []
    code_lines = {}
    i, line, n = 0, 1, len(text)
    code = []

    def keep(ch):
        nonlocal line
        code.append(ch)
        if ch == "\n":
            code_lines[line] = "".join(code)
            code.clear()
            line += 1

    while i < n:
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for ch in text[i:end]:
                if ch == "\n":
                    keep(ch)
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.index("(", i)
            close = ")" + text[i + 2:open_paren] + '"'
            end = text.index(close, open_paren) + len(close)
            for ch in text[i:end]:
                keep(ch)
            i = end
        elif text[i] == '"' or (text[i] == "'" and not (i > 0 and text[i - 1].isalnum())):  # not 1'000
            quote, j = text[i], i + 1
            while text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            if quote == '"':
                found.append((line, text[i + 1:j]))
            for ch in text[i:j + 1]:
                keep(ch)
            i = j + 1
        else:
            keep(text[i])
            i += 1
    keep("\n")
    return [(ln, lit, code_lines.get(ln, "")) for ln, lit in found]


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    names = set(KEY.findall((root / HOME).read_text()))
    if len(names) < 20:
        print(f"only {len(names)} keys found in {HOME}; has its form changed?")
        return 1
    faults = []
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.relative_to(root) == HOME:
            continue
        for line, literal, code in literals(path.read_text()):
            if literal not in names:
                continue
            if any(re.search(use.format(name=re.escape(literal)), code) for use in OTHER_USES):
                continue
            faults.append(f'{path.relative_to(root)}:{line}: "{literal}" is a preference key; use PrefKeys::{literal}')
    print("\n".join(faults) if faults else f"{len(names)} preference keys, each spelled only in {HOME}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
