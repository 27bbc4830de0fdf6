#!/usr/bin/env python3
"""The version is written once, in CMakeLists.txt: the changelog's newest
release, the Debian changelog and the Python package say the same, and the
npm package takes it from CMake."""
import datetime
import email.utils
import re
import sys

top = sys.argv[1]


def read(path):
    with open(f"{top}/{path}", encoding="utf-8") as text:
        return text.read()


version = re.search(r"^project\(backstory VERSION ([0-9.]+)", read("CMakeLists.txt"), re.M).group(1)
changelog = read("CHANGELOG.md")
headings = re.findall(r"^## \[([^\]]+)\](?: - (\d{4}-\d{2}-\d{2}))?$", changelog, re.M)
assert headings and headings[0][0] == "Unreleased", "CHANGELOG.md starts with an Unreleased section"
released, date = headings[1]
assert released == version, f"CHANGELOG.md's newest release is {released}, CMakeLists.txt's version {version}"
assert date, f"CHANGELOG.md gives no date for {released}"

debian = read("packaging/changelog.in")
assert debian.startswith("backstory (@PROJECT_VERSION@) "), "the Debian changelog takes CMake's version"
signed = re.search(r"^ -- .+?  (.+)$", debian, re.M).group(1)
when = email.utils.parsedate_to_datetime(signed)
assert when.strftime("%a") == signed[:3], f"the Debian changelog's day of the week is wrong: {signed}"
assert when.date() == datetime.date.fromisoformat(date), (
    f"the Debian changelog is dated {when.date()}, CHANGELOG.md's {released} {date}"
)

python = re.search(r'^version = "([^"]+)"', read("python/pyproject.toml"), re.M).group(1)
assert python == version, f"the Python package is {python}, CMakeLists.txt {version}"
assert '"version": "@BACKSTORY_NPM_VERSION@"' in read("js/package.json.in"), "npm takes CMake's version"
print(f"version {version}: CHANGELOG.md, the Debian changelog, Python and npm agree")
