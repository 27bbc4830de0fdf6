#!/usr/bin/env bash
# Builds the static Windows programs with MinGW-w64 and runs them under Wine:
# a whole story and its frame, the stories of seeds across the range byte
# for byte against the native lab, and status 101 for a full, a closed and
# a broken output.
#   bash scripts/windows-check.sh [native backstory-lab]
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/backstory-lab}
build="build-windows"
rm -rf "$build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target backstory backstory-lab >/dev/null

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# The first run creates the prefix, and Wine says so on standard error.
wine "$build/backstory-lab.exe" --version >/dev/null 2>&1
lab=("wine" "$build/backstory-lab.exe")
story=("wine" "$build/backstory.exe")

echo "== backstory.exe tells a whole story"
"${story[@]}" > "$WINEPREFIX/story.txt"
python3 - "$WINEPREFIX/story.txt" "$("$native" --seed 0 | head -n 4 | od -An -tx1 | tr -d ' \n')" <<'PY'
import sys
text = open(sys.argv[1], "rb").read().decode("ascii")
banner = bytes.fromhex(sys.argv[2]).decode("ascii")
assert banner.startswith("A background generator for RPG characters.\r\n") and banner.endswith("\r\n\r\n"), "native banner"
assert text.startswith(banner), "banner"
assert "\n" not in text.replace("\r\n", ""), "a bare LF or CR"
paragraphs = text[text.index("\r\n\r\n") + 4:].split("\r\n\r\n")
assert paragraphs[-1] == "" and len(paragraphs) == 5, "four paragraphs and a final empty line"
assert paragraphs[0].startswith("You were born to be "), "the birth sentence"
print("frame holds:", len(text), "bytes")
PY

echo "== backstory-lab.exe --seed N against the native lab"
for seed in 0 1 39 132 2822 65535 1000000007 2147483648 3000000000 4294967295; do
  cmp <("${lab[@]}" --seed "$seed") <("$native" --seed "$seed")
done
cmp <("${lab[@]}" --seed 123456789 --count 20000) <("$native" --seed 123456789 --count 20000)
echo "same bytes for 10 seeds and for 20000 stories from 123456789"

echo "== a failed write gives 101"
set +e
"${story[@]}" > /dev/full 2>/dev/null
full=$?
"${story[@]}" >&- 2>/dev/null
closed=$?
"${lab[@]}" --seed 0 --count 100000 2>"$WINEPREFIX/err" | head -c 1000 >/dev/null
broken=${PIPESTATUS[0]}
set -e
test "$full" = 101 || { echo "full: $full, not 101"; exit 1; }
test "$closed" = 101 || { echo "closed: $closed, not 101"; exit 1; }
test "$broken" = 101 || { echo "broken pipe: $broken, not 101"; exit 1; }
test ! -s "$WINEPREFIX/err" || { echo "a closed pipe said:"; cat "$WINEPREFIX/err"; exit 1; }
echo "full, closed and broken outputs: 101"
