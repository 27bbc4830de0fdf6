#!/usr/bin/env bash
# Builds the Debian packages from a clean build: backstory (the programs),
# libbackstory1 (the shared library) and libbackstory-dev (what building
# against it needs). Lists and checks each, with lintian too, and the
# library's symbols file with dpkg-gensymbols; installs them,
# runs both programs from the PATH, reads a manual page, builds a C program
# against the installed library with pkg-config and with CMake and runs the
# Python package's tests on it; purges them, and checks that nothing is
# left behind. Also installs with cmake --install into a temporary prefix
# and runs what it put there. Needs root for dpkg.
#   JOBS=4 bash scripts/package-check.sh   (default: one job per core)
set -euo pipefail
cd "$(dirname "$0")/.."
build="build-package"
rm -rf "$build"
# The prefix /usr puts the library in the multiarch folder
# (/usr/lib/x86_64-linux-gnu), as Debian wants it.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
golden=tests/golden/seed-132.txt
version=$(sed -n 's/^project(backstory VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== cmake --install"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
"$prefix/bin/backstory-lab" --seed 132 | cmp - "$golden"
"$prefix/bin/backstory" | head -c 43 | grep -q "A background generator for RPG characters."
for page in backstory backstory-lab; do
  MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null | (! grep .)
done
bash tests/api/consumer-check.sh "$build/backstory-lab" "$build"

echo "== the packages"
(cd "$build" && cpack >/dev/null)
programs=$build/backstory_${version}_${arch}.deb
library=$build/libbackstory1_${version}_${arch}.deb
dev=$build/libbackstory-dev_${version}_${arch}.deb
for deb in "$programs" "$library" "$dev"; do
  echo "-- $(basename "$deb"): $(stat -c %s "$deb") bytes"
  dpkg-deb -c "$deb"
  dpkg-deb -f "$deb" Package Version Section Architecture Maintainer Depends Description
  if command -v lintian >/dev/null; then
    # Errors fail the check; warnings and the rest are shown.
    lintian --tag-display-limit 0 "$deb" 2>/dev/null || { echo "lintian found errors in $deb"; exit 1; }
  fi
done
# Each package holds its own part and nothing of another's.
contents() { dpkg-deb -c "$1" | awk '{ print $6 }'; }
holds_none() {
  if contents "$1" | grep -E "$2"; then echo "$(basename "$1") holds the files above, not its own"; exit 1; fi
}
holds_none "$programs" '^\./usr/(lib|include)/'
contents "$library" | grep -x "./usr/lib/.*/libbackstory.so.1" >/dev/null
holds_none "$library" '\.(a|h|pc|cmake)$|/libbackstory\.so$'
for file in /libbackstory.so /libbackstory.a /backstory/backstory.h /pkgconfig/backstory.pc \
            /cmake/backstory/backstoryConfig.cmake /cmake/backstory/backstoryConfigVersion.cmake; do
  contents "$dev" | grep "$file\$" >/dev/null || { echo "libbackstory-dev lacks $file"; exit 1; }
done
holds_none "$dev" '/libbackstory\.so\.'
field() {  # DEB FIELD VALUE
  local value
  value=$(dpkg-deb -f "$1" "$2")
  [ "$value" = "$3" ] || { echo "$(basename "$1"): $2 is '$value', not '$3'"; exit 1; }
}
field "$programs" Section games
field "$library" Section libs
field "$dev" Section libdevel
field "$dev" Depends "libbackstory1 (= $version)"
# The library's packages install side by side with other architectures'.
field "$library" Multi-Arch same
field "$dev" Multi-Arch same
field "$programs" Multi-Arch no
# The runtime package is named for the library's SONAME, as Debian wants.
dpkg-deb -x "$library" "$scratch/library"
soname=$(readelf -d "$scratch"/library/usr/lib/*/libbackstory.so.1 | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
test "$soname" = libbackstory.so.1 || { echo "SONAME $soname, but the package is libbackstory1"; exit 1; }
# Its symbols file is exactly what the library exports: dpkg-gensymbols
# fails on any symbol added or lost.
dpkg-deb -e "$library" "$scratch/library-control"
dpkg-gensymbols -v"$version" -plibbackstory1 -P"$scratch/library" -I"$scratch/library-control/symbols" \
  -O"$scratch/symbols" -c4 >/dev/null

echo "== installed with dpkg"
dpkg -i "$programs" "$library" "$dev" >/dev/null
packages=(backstory libbackstory1 libbackstory-dev)
declare -A files
for package in "${packages[@]}"; do files[$package]=$(dpkg -L "$package"); done
test "$(command -v backstory)" = /usr/bin/backstory
backstory-lab --seed 132 | cmp - "$golden"
backstory > "$scratch/story.txt"
grep -q "^You were born to be " "$scratch/story.txt"
backstory-lab --version
MANWIDTH=80 man backstory-lab | grep -qE "backstory-lab +- +tell, +find"
# The library's trigger has run ldconfig: the system finds it by name.
ldconfig -p | grep "libbackstory.so.1 " >/dev/null
bash tests/api/consumer-check.sh /usr/bin/backstory-lab
# The Python package, built with the system's Python, finds the library on the system's library path.
bash tests/python/check.sh /usr/bin/python3 /usr/bin/backstory-lab "$scratch/python"
echo "python: the package's wheel, installed with pip, found the system's library and told the lab's stories"

# Purged: the library's maintainer scripts would keep dpkg's record of it.
dpkg -P libbackstory-dev libbackstory1 backstory >/dev/null
if dpkg-query -W "${packages[@]}" 2>/dev/null; then echo "dpkg still knows the packages above"; exit 1; fi
for package in "${packages[@]}"; do
  for f in ${files[$package]}; do
    # dpkg leaves shared folders such as /usr/bin; every file must be gone.
    if [ -e "$f" ] && [ ! -d "$f" ]; then echo "left behind by $package: $f"; exit 1; fi
  done
  test ! -e "/usr/share/doc/$package"
done
if ldconfig -p | grep libbackstory; then echo "ldconfig still knows the library"; exit 1; fi
echo "packages: built, checked, installed, run, built against, removed"
