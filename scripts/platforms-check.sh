#!/usr/bin/env bash
# The other builds CI proves on Linux:
#  - clang: every test, warnings as errors, and the same stories as the GCC
#    build byte for byte for 1,000,000 seeds across the range;
#  - the plain POSIX platform layer (the one macOS uses), built here, with
#    every test.
#   bash scripts/platforms-check.sh [GCC's backstory-lab]
set -euo pipefail
cd "$(dirname "$0")/.."
gcc_lab=${1:-build/backstory-lab}
jobs=$(nproc)

echo "== clang"
rm -rf build-clang
CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=ON \
  -DBACKSTORY_REQUIRE_TESTS=ON -DBACKSTORY_BENCH=OFF >/dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure --no-tests=error -j "$jobs"
for first in 0 858993459 1717986918 2576980377 4294767296; do
  cmp <(build-clang/backstory-lab --seed "$first" --count 200000) <("$gcc_lab" --seed "$first" --count 200000)
done
echo "clang and GCC tell the same 1,000,000 stories"

echo "== the plain POSIX platform layer"
rm -rf build-posix
cmake -S . -B build-posix -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_GENERIC_POSIX=ON -DBACKSTORY_WERROR=ON \
  -DBACKSTORY_REQUIRE_TESTS=ON -DBACKSTORY_BENCH=OFF >/dev/null
cmake --build build-posix -j "$jobs"
ctest --test-dir build-posix --output-on-failure --no-tests=error -j "$jobs"
