#!/usr/bin/env bash
# The README's two commands on a machine that has only CMake, a compiler
# and make: in a mount namespace (unshare -m, as root) where Hyperscan,
# GoogleTest and GoogleMock are hidden (their headers, libraries and CMake
# files, and dpkg's record of them), so are the tools a fresh image lacks
# (Chromium, emscripten, MinGW-w64, groff, lintian, Wine), and apt-get is
# gone, a fresh clone
#  - `make run` tells a story,
#  - `make build` builds the lab, which then searches with its own automata,
#  - `make test` stops at once with one line that names what is missing and
#    the command that installs it.
#   bash scripts/fresh-machine-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != --inside ]; then
  [ "$(id -u)" -eq 0 ] || { echo "fresh-machine-check: needs root for unshare -m"; exit 1; }
  exec unshare -m bash "$0" --inside
fi

multiarch=$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)
lib=/usr/lib/$multiarch
hidden=(hyperscan googletest)
empty=$(mktemp -d)
for dir in /usr/include/hs /usr/include/gtest /usr/include/gmock /usr/src/googletest /usr/src/gtest \
           "$lib/cmake/GTest"; do
  [ -d "$dir" ] && mount --bind "$empty" "$dir"
done
for file in "$lib"/libhs* "$lib"/libgtest* "$lib"/libgmock* "$lib"/pkgconfig/libhs.pc \
            "$lib"/pkgconfig/gtest*.pc "$lib"/pkgconfig/gmock*.pc; do
  [ -e "$file" ] && mount --bind /dev/null "$file"
done
# Nor are the tools of the page, the Windows programs and the packages,
# which a fresh machine's image does not have either: none of the README's
# two commands may need them.
others=(chromium emscripten g++-mingw-w64-x86-64-posix groff lintian wine wine64)
for tool in /usr/bin/chromium /usr/bin/emcc /usr/bin/em++ /usr/bin/emcmake /usr/bin/x86_64-w64-mingw32-g++* \
            /usr/bin/groff /usr/bin/lintian /usr/bin/wine /usr/bin/wine64; do
  [ -e "$tool" ] && mount --bind /dev/null "$tool"
done
# dpkg forgets the packages, and there is nothing to install them with.
status=$(mktemp)
awk -v RS= -v ORS='\n\n' '!/^Package: (libhyperscan-dev|libgtest-dev|libgmock-dev|googletest|chromium|emscripten|g\+\+-mingw-w64-x86-64-posix|groff|lintian|wine|wine64)\n/' \
  /var/lib/dpkg/status >"$status"
mount --bind "$status" /var/lib/dpkg/status
for tool in /usr/bin/apt-get /usr/bin/apt; do
  [ -e "$tool" ] && mount --bind /dev/null "$tool"
done
test ! -e /usr/include/hs/hs.h && test ! -e /usr/include/gtest/gtest.h
# A tool is gone when what the PATH names is no program (a command found is
# only a name to bash as root: /dev/null bound over it still counts).
for tool in apt-get chromium emcc x86_64-w64-mingw32-g++ groff lintian wine; do
  if found=$(type -P "$tool") && [ -f "$found" ] && [ -x "$found" ]; then
    echo "fresh-machine-check: $tool is still there"
    exit 1
  fi
done

clone=$(mktemp -d)
git clone -q . "$clone"
cd "$clone"

echo "== make run, with ${hidden[*]} ${others[*]} hidden"
make run >story.txt 2>make-run.err
head -c 43 story.txt | grep -q "A background generator for RPG characters."
grep -q "^You were born to be " story.txt
cat make-run.err

echo "== make build: the lab with its own automata"
make build >/dev/null 2>make-build.err
grep -q "^backstory: Hyperscan is missing" make-build.err
build/backstory-lab --seed 132 | cmp - tests/golden/seed-132.txt
build/backstory-lab --match 'gold pieces\.$' --seed 0 --count 1 | head -1 | grep -q '^seed 0'
cat make-build.err

echo "== make test, with nothing to install them with"
set +e
make test >make-test.out 2>make-test.err
status=$?
set -e
test "$status" != 0
cat make-test.err
grep -q "^backstory: missing libhyperscan-dev libgtest-dev libgmock-dev: there is no apt-get here; install them with: sudo apt-get install libhyperscan-dev libgtest-dev libgmock-dev" make-test.err
test ! -d build-test || test ! -e build-test/CMakeCache.txt
echo "fresh machine: make run tells a story, make build builds the lab with its own automata, make test says what to install"
