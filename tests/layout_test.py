#!/usr/bin/env python3
"""The README's layout table is the tree's: every folder of src/ has its row,
every row's folder is there, and the rows go up the floors: a file includes
only files of its own row or of a row above it, and no files include each
other in a circle.

    python3 tests/layout_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
readme = (root / "README.md").read_text(encoding="utf-8")
table = readme[readme.index("## Layout"):]
table = table[: table.index("\n## ", 1)]

# The floor of each folder: the row of the table that names it.
floor = {}
for row, line in enumerate(text for text in table.splitlines() if text.startswith("| `")):
    for folder in re.findall(r"`((?:src|include|web)/[a-z]+/|web/)`", line.split("|")[1]):
        floor[folder.rstrip("/")] = row

faults = []
folders = {f"src/{p.name}" for p in (root / "src").iterdir() if p.is_dir()}
for missing in sorted(folders - floor.keys()):
    faults.append(f"{missing}/ has no row in the README's layout table")
for gone in sorted(f for f in floor if f.startswith("src/") and f not in folders):
    faults.append(f"the README's layout table names {gone}/, which is not there")

sources = sorted(p for d in ("src", "web") for p in (root / d).rglob("*") if p.suffix in (".h", ".cc"))
include = re.compile(r'^#include "([^"]+)"', re.M)


def folder_of(path):
    parts = path.relative_to(root).parts
    return "/".join(parts[:2]) if parts[0] == "src" else parts[0]


def resolve(name):
    """The file an include names, and its folder."""
    if name.startswith("backstory/"):
        return root / "include" / name, "include/backstory"
    if name == "core/version.h":  # written by the build
        return None, "src/core"
    return root / "src" / name, "src/" + name.split("/")[0]


graph = {}
for path in sources:
    here = folder_of(path)
    graph[path] = []
    for name in include.findall(path.read_text(encoding="utf-8")):
        target, there = resolve(name)
        if there not in floor:
            faults.append(f"{path.relative_to(root)} includes {name}, of no floor")
        elif here in floor and floor[there] > floor[here]:
            faults.append(f"{path.relative_to(root)} includes {name}: {there}/ is a floor up from {here}/")
        if target is not None and target.exists():
            graph[path].append(target)

# Circles: a depth-first walk that meets a file still on its path.
state = {}


def walk(path, trail):
    state[path] = "open"
    for target in graph.get(path, []):
        if state.get(target) == "open":
            circle = trail[trail.index(target):] + [target]
            faults.append("a circle: " + " -> ".join(str(p.relative_to(root)) for p in circle))
        elif target not in state:
            walk(target, trail + [target])
    state[path] = "done"


for path in sources:
    if path not in state:
        walk(path, [path])

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
