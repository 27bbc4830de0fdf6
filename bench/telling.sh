#!/usr/bin/env bash
# Telling and checking stories on one thread, against the floor program
# (bench/floor.cc: seed std::mt19937_64 for each seed, make the average
# draws, write the average bytes to the same output), all measured in one
# run, interleaved, the best of several tries each.
#   bash bench/telling.sh [backstory-lab] [stories] [tries]
set -euo pipefail
cd "$(dirname "$0")/.."
lab=${1:-build/backstory-lab}
stories=${2:-1000000}
tries=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -static -o "$work/floor" bench/floor.cc

declare -A best
run() {  # name, then the command; its time in ms is kept if it is the best
  local name=$1 start end ms
  shift
  start=$(date +%s%N)
  "$@"
  end=$(date +%s%N)
  ms=$(((end - start) / 1000000))
  if [ -z "${best[$name]:-}" ] || [ "$ms" -lt "${best[$name]}" ]; then best[$name]=$ms; fi
}
for _ in $(seq "$tries"); do
  run floor-null "$work/floor" "$stories" >/dev/null
  run lab-null "$lab" --seed 0 --count "$stories" >/dev/null
  run floor-pipe sh -c "'$work/floor' $stories | cat >/dev/null"
  run lab-pipe sh -c "'$lab' --seed 0 --count $stories | cat >/dev/null"
  run check "$lab" --check --seed 0 --count "$stories" --threads 1 >/dev/null
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "$stories stories, best of $tries:"
echo "  into /dev/null: lab ${best[lab-null]} ms, floor ${best[floor-null]} ms, ratio $(ratio "${best[lab-null]}" "${best[floor-null]}")"
echo "  into a pipe:    lab ${best[lab-pipe]} ms, floor ${best[floor-pipe]} ms, ratio $(ratio "${best[lab-pipe]}" "${best[floor-pipe]}")"
echo "  --check --threads 1: ${best[check]} ms, $(ratio "${best[check]}" "${best[lab-null]}") times telling into /dev/null"
