#!/usr/bin/env bash
# Choosing by the facts against checking, over the same seeds on every core,
# one after another in one run: --check, then --stats of the characters that
# meet conditions decided in the birth sentence (a woman dwarf), in the
# parents' sentence (a mother who is a housewife), and at the end (gold).
# A story stops where its condition is decided, so the earlier it is
# decided the faster the scan.
#   bash bench/where_rates.sh [backstory-lab] [seeds]
set -euo pipefail
lab=${1:-build/backstory-lab}
seeds=${2:-100000000}

now() { date +%s.%N; }
rate() { awk -v n="$seeds" -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", n / (b - a) }'; }
timed() {  # the rate of "$@" over the seeds
  local start status=0
  start=$(now)
  "$@" >/dev/null 2>&1 || status=$?
  # Status 1: a search that counts all it finds in the seeds finds fewer
  # than the 4294967296 it asks for.
  [ "$status" -le 1 ] || { echo "where_rates.sh: $* ended with status $status" >&2; exit 1; }
  rate "$start" "$(now)"
}
# The stats of every character of the seeds that meets the conditions.
chosen() { timed "$lab" --stats --seed 0 --within "$seeds" --count 4294967296 "$@"; }

check=$(timed "$lab" --check --seed 0 --count "$seeds")
birth=$(chosen --where race=dwarf --where sex=female)
parents=$(chosen --where mother.trade=housewife)
gold=$(chosen --where 'gold>=20000')
echo "$seeds seeds on every core:"
echo "  --check:                                  $check stories/s"
awk -v c="$check" -v b="$birth" -v p="$parents" -v g="$gold" 'BEGIN {
  printf "  --where race=dwarf --where sex=female:    %.0f stories/s, %.2f times --check\n", b, b / c
  printf "  --where mother.trade=housewife:           %.0f stories/s, %.2f times --check\n", p, p / c
  printf "  --where gold>=20000 (decided at the end): %.0f stories/s, %.2f times --check\n", g, g / c
  printf "  the whole seed space with the first: %.0f s\n", 4294967296 / b
}'
