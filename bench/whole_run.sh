#!/usr/bin/env bash
# The cost of one whole run of backstory against the least a static C++
# program can do to write as many bytes: one write() and exit.
#
#   bash bench/whole_run.sh [path/to/backstory]
#
# Instructions are counted with callgrind (repeatable); wall time is compared
# over many runs with hyperfine when it is installed, else with a shell loop.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/backstory}
runs=${RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # instructions of one run of "$@", its output in $work/out
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$@" >"$work/out" 2>"$work/err"
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/err"
}

# Every run tells another story, so take the median of several.
counts=() bytes=0
for _ in $(seq "$runs"); do
  counts+=("$(count "$program")")
  bytes=$((bytes + $(wc -c <"$work/out")))
  sleep 0.01  # a new tick, a new story
done
bytes=$((bytes / runs))
story=$(printf '%s\n' "${counts[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")

cat >"$work/minimal.cc" <<CC
#include <unistd.h>
static char text[$bytes];
int main() { return write(1, text, sizeof text) == sizeof text ? 0 : 1; }
CC
g++ -O2 -static -o "$work/minimal" "$work/minimal.cc"
floor=$(count "$work/minimal")

echo "instructions, median of $runs runs: backstory $story, minimal program ($bytes bytes) $floor"
awk -v a="$story" -v b="$floor" 'BEGIN { printf "instruction ratio: %.2f\n", a / b }'

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 50 --runs "${TIMES:-2000}" --export-json "$work/times.json" \
    "$program" "$work/minimal" >/dev/null 2>&1
  python3 - "$work/times.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
a, b = r[0]["median"], r[1]["median"]
print(f"wall time, median of {len(r[0]['times'])} runs: backstory {a*1e6:.0f} us, minimal {b*1e6:.0f} us, ratio {a/b:.2f}")
PY
else
  loop() { local start end; start=$(date +%s%N); for _ in $(seq 1000); do "$1" >/dev/null; done; end=$(date +%s%N); echo $(((end - start) / 1000)); }
  a=$(loop "$program") b=$(loop "$work/minimal")
  awk -v a="$a" -v b="$b" 'BEGIN { printf "wall time, 1000 runs each: backstory %d ns, minimal %d ns a run, ratio %.2f\n", a, b, a / b }'
fi
