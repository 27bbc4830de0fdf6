#!/usr/bin/env python3
"""Runs the transcripts of Markdown files: every ```console block holds
commands, each a line "$ COMMAND", followed by what it must print:

    $ backstory-lab --seed 0 --count 0
    ! backstory-lab: --count needs a number from 1 to 4294967296
    [2]

Lines are standard output, then standard error (each after "! "), then
the exit status in brackets when it is not 0. A line "..." stands for any
lines of standard output (none included); a line ending in " (re)" is a
regular expression the whole line must match. A line end CR LF is shown
as a line end. Each command runs with bash in an empty folder of its own,
with the programs' folder first on PATH and nothing on standard input.

    transcript.py [--update] PROGRAMS_DIR FILE.md...

With --update, the expected lines of every command that fails are
replaced by what it printed (lines of "..." and "(re)" are kept where
they still match), and the files are rewritten.
"""
import difflib
import os
import re
import subprocess
import sys
import tempfile

FENCE = "```console"
TIMEOUT = 60


def blocks(lines):
    """(first line, last line) of each console block's body."""
    start = None
    for i, line in enumerate(lines):
        if start is None and line.strip() == FENCE:
            start = i + 1
        elif start is not None and line.strip() == "```":
            yield start, i
            start = None
    if start is not None:
        raise SystemExit(f"a {FENCE} block is not closed")


def commands(lines, start, end):
    """(line of the command, the command, expected lines) of a block."""
    found = []
    for i in range(start, end):
        if lines[i].startswith("$ "):
            found.append([i, lines[i][2:], []])
        elif found:
            found[-1][2].append(lines[i])
        elif lines[i].strip():
            raise SystemExit(f"line {i + 1}: output before any command")
    return found


def shown(text):
    text = text.replace("\r\n", "\n")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    elif lines:
        lines[-1] += " (no line end)"
    return lines


def run(command, programs, env):
    with tempfile.TemporaryDirectory(prefix="transcript-") as folder:
        try:
            done = subprocess.run(["bash", "-c", command], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                  capture_output=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return [f"[timed out after {TIMEOUT} s]"]
    got = shown(done.stdout.decode("utf-8", "backslashreplace"))
    got += ["! " + line for line in shown(done.stderr.decode("utf-8", "backslashreplace"))]
    if done.returncode != 0:
        got.append(f"[{done.returncode}]")
    return got


def line_matches(want, got):
    if want.endswith(" (re)"):
        return re.fullmatch(want[: -len(" (re)")], got) is not None
    return want == got


def matches(want, got):
    """Whether the expected lines, with their "..." and "(re)", fit."""
    if not want:
        return not got
    if want[0] == "...":
        # Any lines of standard output, as few as will do.
        for skip in range(len(got) + 1):
            if skip and (got[skip - 1].startswith("! ") or re.fullmatch(r"\[\d+\]", got[skip - 1])):
                break
            if matches(want[1:], got[skip:]):
                return True
        return False
    return bool(got) and line_matches(want[0], got[0]) and matches(want[1:], got[1:])


def main():
    args = sys.argv[1:]
    update = args[:1] == ["--update"]
    if update:
        args = args[1:]
    if len(args) < 2:
        raise SystemExit(__doc__)
    programs, files = os.path.abspath(args[0]), args[1:]
    env = {"PATH": programs + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C", "HOME": "/nonexistent"}
    ran = failed = 0
    for name in files:
        with open(name, encoding="utf-8") as f:
            lines = f.read().split("\n")
        replaced = {}
        for start, end in blocks(lines):
            for at, command, want in commands(lines, start, end):
                ran += 1
                got = run(command, programs, env)
                if matches(want, got):
                    continue
                failed += 1
                print(f"{name}:{at + 1}: $ {command}")
                sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(
                    want, got, "expected", "printed", lineterm="", n=2))
                replaced[at] = (len(want), got)
        if update and replaced:
            for at in sorted(replaced, reverse=True):
                count, got = replaced[at]
                lines[at + 1: at + 1 + count] = got
            with open(name, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
    print(f"{ran - failed} passed, {failed} failed")
    return 1 if failed or not ran else 0


if __name__ == "__main__":
    sys.exit(main())
