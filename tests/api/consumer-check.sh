#!/usr/bin/env bash
# Builds the C program of tests/api/consumer/ against an installed copy of
# the library, four ways: with CMake (find_package(backstory), the shared
# library and the archive) and with pkg-config (shared, and with --static
# into a program that is static all through). Checks that each links the
# copy it should, and that each prints what backstory-lab prints for the
# same seeds: stories, characters and a search.
#   bash tests/api/consumer-check.sh LAB BUILD   installs BUILD into a temporary prefix first
#   bash tests/api/consumer-check.sh LAB         the copy installed on the system (/usr)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lab=$1
build=${2:-}
cmake=${CMAKE:-cmake}
cc=${CC:-cc}
work=$(mktemp -d "${TMPDIR:-/tmp}/backstory-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake_args=()
# The system's copy is found without being shown where.
unset PKG_CONFIG_PATH CMAKE_PREFIX_PATH
if [ -n "$build" ]; then
  prefix=$work/prefix
  "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
  pc=$(find "$prefix" -name backstory.pc)
  [ -n "$pc" ] || { echo "no backstory.pc installed under $prefix"; exit 1; }
  PKG_CONFIG_PATH=$(dirname "$pc")
  export PKG_CONFIG_PATH
  cmake_args+=("-DCMAKE_PREFIX_PATH=$prefix")
fi
libdir=$(pkg-config --variable=libdir backstory)
if [ -n "$build" ]; then
  case "$libdir" in "$prefix"/*) ;; *) echo "pkg-config gives libdir $libdir, outside $prefix"; exit 1 ;; esac
fi

echo "== CMake: find_package(backstory)"
"$cmake" -S "$here/consumer" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release "${cmake_args[@]}" >"$work/cmake.log" \
  || { cat "$work/cmake.log"; exit 1; }
"$cmake" --build "$work/cmake" >"$work/build.log" || { cat "$work/build.log"; exit 1; }

echo "== CMake: the versions find_package(backstory) takes"
# The same major version, up to this one: an older program's request holds,
# another major version's never does.
version=$("$lab" --version | sed -n 's/^backstory-lab \([0-9]*\.[0-9]*\).*/\1/p')
major=${version%%.*}
minor=${version#*.}
for case in "$major:found" "$major.0:found" "$version:found" "$major.$((10#$minor + 1)):missing" \
            "$((major - 1)):missing" "$((major + 1)):missing" "$((major + 1)).0:missing"; do
  want=${case%%:*}
  mkdir -p "$work/version-$want"
  cat >"$work/version-$want/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.16)
project(v LANGUAGES C)
find_package(backstory $want QUIET)
if(backstory_FOUND)
  message(STATUS "found")
else()
  message(STATUS "missing")
endif()
END
  got=$("$cmake" -S "$work/version-$want" -B "$work/version-$want/build" "${cmake_args[@]}" \
        | sed -n 's/^-- \(found\|missing\)$/\1/p')
  [ "$got" = "${case#*:}" ] || { echo "find_package(backstory $want) with $version installed: $got, not ${case#*:}"; exit 1; }
done
echo "find_package(backstory $major) finds $version; $((major - 1)), $((major + 1)) and $major.$((10#$minor + 1)) do not"

echo "== pkg-config: shared, and --static"
flags=(-std=c99 -Wall -Wextra -Wpedantic -Werror)
rpath=()
[ -z "$build" ] || rpath=("-Wl,-rpath,$libdir")
# shellcheck disable=SC2046  # pkg-config's output is words by design
"$cc" "${flags[@]}" "$here/consumer/consumer.c" -o "$work/pc_shared" $(pkg-config --cflags --libs backstory) "${rpath[@]}"
# shellcheck disable=SC2046
"$cc" "${flags[@]}" -static "$here/consumer/consumer.c" -o "$work/pc_static" $(pkg-config --static --cflags --libs backstory)

# Each program links the library it was built for, from where it is installed.
for program in cmake/consumer_shared pc_shared; do
  loaded=$(ldd "$work/$program" | awk '$1 == "libbackstory.so.1" { print $3 }')
  [ "$(realpath "$loaded")" = "$(realpath "$libdir/libbackstory.so.1")" ] \
    || { echo "$program loads libbackstory.so.1 from '$loaded', not $libdir"; exit 1; }
done
if readelf -d "$work/cmake/consumer_static" | grep -q 'NEEDED.*libbackstory'; then
  echo "cmake/consumer_static needs the shared library"; exit 1
fi
if readelf -d "$work/pc_static" | grep -q NEEDED; then
  echo "pc_static is not static: $(readelf -d "$work/pc_static" | grep NEEDED)"; exit 1
fi

echo "== against $lab"
seeds=(0 39 132 2822 4294967295)
for seed in "${seeds[@]}"; do
  "$lab" --seed "$seed" >"$work/story-$seed"
  # The "character" object of the lab's JSON line.
  "$lab" --seed "$seed" --format jsonl | sed 's/^.*,"character"://; s/}$//' >"$work/character-$seed"
done
search=(--where race=dwarf --where sex=female --match married --match 'filthy rich' --seed 4294900000)
"$lab" "${search[@]}" --count 1 --format jsonl | sed 's/^{"seed":\([0-9]*\),.*/\1/' >"$work/found"
grep -qx '[0-9]\+' "$work/found"
for program in cmake/consumer_shared cmake/consumer_static pc_shared pc_static; do
  for seed in "${seeds[@]}"; do
    "$work/$program" story "$seed" | cmp - "$work/story-$seed" || { echo "$program: story $seed differs"; exit 1; }
    "$work/$program" character "$seed" | cmp - "$work/character-$seed" \
      || { echo "$program: character $seed differs"; exit 1; }
  done
  "$work/$program" find 4294900000 2147483648 'married "filthy rich"' race=dwarf sex=female | cmp - "$work/found" \
    || { echo "$program: the search found another seed than $(cat "$work/found")"; exit 1; }
  echo "$program: ${#seeds[@]} stories, ${#seeds[@]} characters and a search, as the lab"
done

echo "== the documentation's example"
sed -n '/^## C and C++$/,/^```$/p' "$here/../../docs/library.md" | sed '1,/^```c$/d; $d' >"$work/example.c"
grep -q backstory_tell "$work/example.c" || { echo "docs/library.md shows no C example"; exit 1; }
# shellcheck disable=SC2046
"$cc" "${flags[@]}" "$work/example.c" -o "$work/example" $(pkg-config --cflags --libs backstory) "${rpath[@]}"
"$work/example" >"$work/example.out"
head -c "$(wc -c <"$work/story-132")" "$work/example.out" | cmp - "$work/story-132"
first=$("$lab" --where race=dwarf --where married --match 'filthy rich' --seed 0 --count 1 --format jsonl \
        | sed 's/^{"seed":\([0-9]*\),.*/\1/')
tail -n 1 "$work/example.out" | grep -qx "the first married, filthy rich dwarf: seed $first"
echo "the documentation's example tells the lab's story and finds the lab's seed"
