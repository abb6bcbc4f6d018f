#!/usr/bin/env python3
"""Counts the includes between the folders of src/: one row per including folder, one column per
included folder, for the working tree or for a git revision.

Usage: scripts/include_counts.py [REVISION]
"""
import re
import subprocess
import sys
from collections import Counter
from pathlib import Path

FOLDERS = ["platform", "common", "services", "flow", "board", "story", "progression", "content", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/', re.MULTILINE)


def sources(revision):
    root = Path(__file__).resolve().parent.parent
    if revision is None:
        for path in sorted((root / "src").rglob("*")):
            if path.suffix in (".hpp", ".cpp"):
                yield path.relative_to(root).as_posix(), path.read_text(encoding="utf-8")
        return
    listed = subprocess.run(["git", "-C", str(root), "ls-tree", "-r", "--name-only", revision, "src/"],
                            check=True, capture_output=True, text=True).stdout.split()
    for name in listed:
        if name.endswith((".hpp", ".cpp")):
            text = subprocess.run(["git", "-C", str(root), "show", f"{revision}:{name}"],
                                  check=True, capture_output=True, text=True).stdout
            yield name, text


def main():
    revision = sys.argv[1] if len(sys.argv) > 1 else None
    counts = Counter()
    for name, text in sources(revision):
        source = name.split("/")[1]
        for target in INCLUDE.findall(text):
            if target in FOLDERS:
                counts[(source, target)] += 1
    print("| from \\ to | " + " | ".join(FOLDERS) + " |")
    print("|---" * (len(FOLDERS) + 1) + "|")
    for source in FOLDERS:
        cells = [str(counts[(source, target)]) if counts[(source, target)] else "." for target in FOLDERS]
        print(f"| {source} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
