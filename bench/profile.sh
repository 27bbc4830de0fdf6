#!/usr/bin/env bash
# Where a story's instructions and time go, section by section, and how far
# each part of the work is beyond the yardstick (bench/yardstick.cc).
#   bash bench/profile.sh [stories]        (default: 100000, from seed 0)
# SAMPLED=N stories are timed in each of ROUNDS=3 rounds (default 1000000),
# pinned to core CORE (default: the last; CORE= leaves them unpinned).
#
# Instructions, not time: callgrind counts them the same on a busy machine as
# on a quiet one. The program profiled is the lab as `make build` builds it
# (Release, link-time optimisation, static), with debug information added,
# which changes no instruction: the sections stay inlined into one another as
# they are in the real program, and bench/profile.py tells them apart by the
# debug information's inlined functions. Callgrind also simulates a branch
# predictor and the caches: its missed branches and instruction fetches are
# no measure of this processor's, but say where the unpredictable branches
# are and how much code a story runs through. BUILD=DIR names the build directory
# (default: build-profile).
set -euo pipefail
cd "$(dirname "$0")/.."
stories=${1:-100000}
build=${BUILD:-build-profile}
command -v valgrind >/dev/null || { echo "profile.sh: needs valgrind (bash scripts/deps.sh bench)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-g -DBACKSTORY_WERROR=OFF \
  -DBACKSTORY_SANITIZE=OFF -DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=OFF -DBACKSTORY_REQUIRE_TESTS=OFF >/dev/null
cmake --build "$build" -j 4 --target backstory-lab -- --no-print-directory >/dev/null
lab=$build/backstory-lab

# The code must be the program's own: against build/ when it is there.
code() { objdump -d --no-show-raw-insn "$1" | tail -n +3; }
if [ -x build/backstory-lab ]; then
  if cmp -s <(code "$lab") <(code build/backstory-lab); then
    echo "the code profiled is build/backstory-lab's, instruction for instruction"
  else
    echo "note: the code profiled differs from build/backstory-lab's (a stale build/?)"
  fi
fi

g++ -std=c++20 -O3 -static -Wall -Wextra -Wpedantic -Wshadow -o "$work/yardstick" bench/yardstick.cc
"$work/yardstick" --check 1000 >/dev/null

# The caches of this processor (AMD Zen 3): 32 KiB, 8-way first-level caches, a 32 MiB, 16-way last level.
# shellcheck disable=SC2054 # the commas are valgrind's own
caches=(--cache-sim=yes --I1=32768,8,64 --D1=32768,8,64 --LL=33554432,16,64)
valgrind --tool=callgrind --dump-instr=yes --branch-sim=yes "${caches[@]}" --callgrind-out-file="$work/lab.cg" \
  "$lab" --seed 0 --count "$stories" >/dev/null 2>"$work/lab.err" || { cat "$work/lab.err" >&2; exit 1; }
valgrind --tool=callgrind --branch-sim=yes "${caches[@]}" --callgrind-out-file="$work/yardstick.cg" \
  "$work/yardstick" "$stories" >/dev/null 2>"$work/yardstick.err" || { cat "$work/yardstick.err" >&2; exit 1; }
# Time: perf samples where the CPU time goes (a software clock: no hardware
# counters needed), telling and the yardstick in turn, a few rounds each, so
# that a busy machine weighs on both alike. Sampling slows both a little.
timing=()
if perf record -e cpu-clock -c 100000 -o "$work/try.perf" true >/dev/null 2>&1; then
  sampled=${SAMPLED:-1000000}
  rounds=${ROUNDS:-3}
  core=${CORE-$(($(nproc) - 1))}
  pin=()
  [ -n "$core" ] && pin=(taskset -c "$core")
  : >"$work/lab.ips"
  : >"$work/yardstick.ips"
  for _ in $(seq "$rounds"); do
    perf record -q -e cpu-clock -c 100000 -o "$work/lab.perf" "${pin[@]}" "$lab" --seed 0 --count "$sampled" \
      >/dev/null 2>&1
    perf script -i "$work/lab.perf" -F ip >>"$work/lab.ips" 2>/dev/null
    perf record -q -e cpu-clock -c 100000 -o "$work/yardstick.perf" "${pin[@]}" "$work/yardstick" "$sampled" \
      >/dev/null 2>&1
    perf script -i "$work/yardstick.perf" -F ip,sym >>"$work/yardstick.ips" 2>/dev/null
  done
  timing=(--samples "$work/lab.ips" --yardstick-samples "$work/yardstick.ips" --sampled "$((sampled * rounds))"
          --period 100000)
else
  echo "note: perf cannot sample here, so no times: instructions only"
fi
python3 bench/profile.py "$lab" "$work/lab.cg" "$stories" --yardstick "$work/yardstick.cg" "${timing[@]}"
