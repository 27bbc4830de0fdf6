#!/usr/bin/env bash
# Telling against the yardstick (bench/yardstick.cc: the work no telling can
# avoid, done as fast as this machine allows), on one thread, into /dev/null
# and into a pipe, in pairs: telling, then the yardstick, again and again.
# Each run is timed in CPU time (user + sys of that process alone, not of the
# reader of the pipe), and each pair gives one ratio telling/yardstick; the
# median, the smallest and the largest of those ratios are printed, with the
# median times. The machine is shared: only ratios taken in one run say
# anything, and the median of pairs is what to quote.
#   bash bench/yardstick.sh [backstory-lab] [stories] [pairs]
# CORE=N pins both programs to core N (the default: the last core); CORE=
# leaves them unpinned. The reader of the pipe is never pinned.
set -euo pipefail
cd "$(dirname "$0")/.."
lab=${1:-build/backstory-lab}
stories=${2:-1000000}
pairs=${3:-9}
core=${CORE-$(($(nproc) - 1))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# As the project builds: optimised as its Release build (-O3), static, for
# plain x86-64 (no -march), so that both use the same instructions.
g++ -std=c++20 -O3 -static -Wall -Wextra -Wpedantic -Wshadow -o "$work/yardstick" bench/yardstick.cc
"$work/yardstick" --check 20000 >/dev/null
[ -x "$lab" ] || { echo "yardstick.sh: no program at $lab (make build first)" >&2; exit 2; }

pin=()
[ -n "$core" ] && pin=(taskset -c "$core")
tell=("${pin[@]}" "$lab" --seed 0 --count "$stories")
floor=("${pin[@]}" "$work/yardstick" "$stories")

where=unpinned
[ -n "$core" ] && where="pinned to core $core"
echo "$stories stories, $pairs pairs, $where"
echo "bytes: telling $("${tell[@]}" | wc -c), yardstick $("${floor[@]}" | wc -c)"

TIMEFORMAT='%3U %3S'
cpu() {  # output (null or pipe), then the command: its CPU time in ms
  local output=$1
  shift
  if [ "$output" = null ]; then
    { time "$@" >/dev/null; } 2>"$work/time"
  else
    { time "$@"; } 2>"$work/time" | cat >/dev/null
  fi
  tail -n 1 "$work/time" | awk '{ printf "%d\n", ($1 + $2) * 1000 + 0.5 }'
}

for output in null pipe; do : >"$work/$output"; done
for _ in $(seq "$pairs"); do
  for output in null pipe; do
    a=$(cpu "$output" "${tell[@]}")
    b=$(cpu "$output" "${floor[@]}")
    echo "$a $b" >>"$work/$output"
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
summary() {  # the pairs of one output: median ratio, min, max, median times
  local ratios
  ratios=$(awk '{ printf "%.4f\n", $1 / $2 }' "$1" | sort -n)
  printf 'ratio %.2f (min %.2f, max %.2f); telling %d ms, yardstick %d ms (medians)\n' \
    "$(median <<<"$ratios")" "$(head -n 1 <<<"$ratios")" "$(tail -n 1 <<<"$ratios")" \
    "$(cut -d' ' -f1 "$1" | median)" "$(cut -d' ' -f2 "$1" | median)"
}
echo "telling/yardstick in CPU time, median of $pairs pairs:"
echo "  into /dev/null: $(summary "$work/null")"
echo "  into a pipe:    $(summary "$work/pipe")"
