#!/usr/bin/env bash
# The lab's scans on every core, measured one after another in one run:
# --check, a search with three patterns, and --stats, each as stories per
# second. The search's rate counts the seeds up to its last match.
#   bash bench/lab_rates.sh [path to backstory-lab] [seeds]
set -euo pipefail
lab=${1:-build/backstory-lab}
seeds=${2:-20000000}

now() { date +%s.%N; }
rate() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%.0f", n / (b - a) }'; }

start=$(now)
"$lab" --check --seed 0 --count "$seeds" >/dev/null
check=$(rate "$seeds" "$start" "$(now)")

# About 86 stories in 100,000 match all three: ask for as many as the range holds.
wanted=$((seeds * 86 / 100000))
start=$(now)
last=$("$lab" --match 'a female (dark )?elf' --match 'chaotic evil' --match 'You are married' \
  --seed 0 --count "$wanted" | tr -d '\r' | awk '/^seed / { seed = $2 } END { print seed }')
end=$(now)
search=$(rate "$((last + 1))" "$start" "$end")

start=$(now)
"$lab" --stats --seed 0 --count "$seeds" >/dev/null
stats=$(rate "$seeds" "$start" "$(now)")

echo "check:  $check stories/s ($seeds seeds)"
echo "search: $search stories/s (three patterns, $((last + 1)) seeds, $wanted matches)"
echo "stats:  $stats stories/s ($seeds seeds)"
awk -v s="$search" -v c="$check" -v t="$stats" 'BEGIN { printf "search/check %.2f, stats/check %.2f\n", s / c, t / c }'
