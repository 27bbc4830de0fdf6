#!/usr/bin/env python3
"""The README stays a five-minute read, and every file that the README, the
documentation and the contributors' guide link to is in the tree."""
import os
import re
import sys

top = sys.argv[1]
documents = ["README.md", "CONTRIBUTING.md", "CHANGELOG.md"] + [
    f"docs/{name}" for name in sorted(os.listdir(os.path.join(top, "docs"))) if name.endswith(".md")
]
failures = []
with open(os.path.join(top, "README.md"), encoding="utf-8") as readme:
    lines = readme.read().count("\n")
if lines > 300:
    failures.append(f"README.md has {lines} lines, more than 300: move the details into docs/")
for document in documents:
    path = os.path.join(top, document)
    if not os.path.exists(path):
        failures.append(f"{document} is missing")
        continue
    with open(path, encoding="utf-8") as text:
        for target in re.findall(r"\]\(([^)\s]+)\)", text.read()):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            linked = os.path.normpath(os.path.join(os.path.dirname(path), target.split("#")[0]))
            if not os.path.exists(linked):
                failures.append(f"{document} links to {target}, which is not in the tree")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
