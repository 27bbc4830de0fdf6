#!/usr/bin/env bash
# Builds the Debian package from a clean build, checks it, installs it,
# runs both programs from the PATH, reads a manual page, removes it, and
# checks that nothing is left behind. Also installs with cmake --install
# into a temporary prefix and runs what it put there. Needs root for dpkg.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-package
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
golden=tests/golden/seed-132.txt

echo "== cmake --install"
prefix=$(mktemp -d)
cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/backstory-lab" --seed 132 | cmp - "$golden"
"$prefix/bin/backstory" | head -c 43 | grep -q "A background generator for RPG characters."
for page in backstory backstory-lab; do
  MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null | (! grep .)
done
rm -rf "$prefix"

echo "== the package"
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/backstory_*.deb)
dpkg-deb -c "$deb"
dpkg-deb -f "$deb" Package Version Section Architecture Maintainer Depends Description
if command -v lintian >/dev/null; then
  # Errors fail the check; warnings and the rest are shown.
  lintian --no-tag-display-limit "$deb" 2>/dev/null || { echo "lintian found errors"; exit 1; }
fi

echo "== installed with dpkg"
dpkg -i "$deb" >/dev/null
files=$(dpkg -L backstory)
test "$(command -v backstory)" = /usr/bin/backstory
backstory-lab --seed 132 | cmp - "$golden"
backstory > /tmp/backstory-package-story.txt
grep -q "^You were born to be " /tmp/backstory-package-story.txt
backstory-lab --version
MANWIDTH=80 man backstory-lab | grep -qE "backstory-lab +- +tell, +find"
dpkg -r backstory >/dev/null
for f in $files; do
  # dpkg leaves shared folders such as /usr/bin; every file must be gone.
  if [ -e "$f" ] && [ ! -d "$f" ]; then echo "left behind: $f"; exit 1; fi
done
test ! -e /usr/share/doc/backstory
echo "package: built, checked, installed, run, removed"
