#!/usr/bin/env bash
# Only the interface is visible: the shared library exports exactly the
# header's calls, each of the interface's version node, and asks its host
# for nothing of the programs' platform layer; the archive's only global
# symbols are the same calls. Then programs in C and C++ whose own names are
# the library's internal ones link against each library, keep their own
# meanings and tell and find what backstory-lab does. The Debian symbols
# file lists exactly the exported symbols.
#   bash tests/api/symbols-check.sh LAB SHARED ARCHIVE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lab=$1
shared=$(realpath "$2")
archive=$(realpath "$3")
header=$here/../../include/backstory/backstory.h
cc=${CC:-cc}
cxx=${CXX:-c++}
work=$(mktemp -d "${TMPDIR:-/tmp}/backstory-symbols.XXXXXX")
trap 'rm -rf "$work"' EXIT

sed -n 's/^BACKSTORY_API .*\b\(backstory_[a-z_]*\)(.*/\1/p' "$header" | sort >"$work/api"
[ "$(wc -l <"$work/api")" -ge 10 ] || { echo "found only $(wc -l <"$work/api") calls in $header"; exit 1; }

echo "== the shared library's dynamic symbols"
nm -D --defined-only "$shared" | awk '{ print $3 }' | sort >"$work/exported"
{ echo BACKSTORY_1; sed 's/$/@@BACKSTORY_1/' "$work/api"; } | sort >"$work/expected"
diff "$work/expected" "$work/exported" || { echo "the shared library exports other symbols than the header's calls"; exit 1; }
# The programs' platform layer (ending the process, its signals, its
# streams and clocks) is theirs alone.
if nm -D --undefined-only "$shared" | awk '{ print $2 }' | sed 's/@.*//' \
    | grep -xE '_exit|_Exit|exit|signal|sigaction|raise|kill|write|isatty|ioctl|clock_gettime|sysinfo'; then
  echo "the shared library calls the programs' platform layer above"; exit 1
fi
echo "$(wc -l <"$work/api") calls, each @@BACKSTORY_1, and nothing else"
# The Debian symbols file lists the same, each with the version that first
# had it.
sed -n 's/^ \([A-Za-z0-9_]*\)@BACKSTORY_1 [0-9.]*$/\1/p' "$here/../../packaging/symbols" \
  | sed 's/^backstory_.*/&@@BACKSTORY_1/' | sort >"$work/listed"
diff "$work/exported" "$work/listed" || { echo "packaging/symbols lists other symbols than the library exports"; exit 1; }

echo "== the archive's global symbols"
nm -g --defined-only "$archive" | awk 'NF == 3 { print $3 }' | sort >"$work/archived"
diff "$work/api" "$work/archived" || { echo "the archive defines other global symbols than the header's calls"; exit 1; }
echo "$(wc -l <"$work/api") calls, and nothing else"

echo "== programs with the library's internal names"
"$lab" --seed 132 >"$work/expected-out"
"$lab" --where race=dwarf --where sex=female --match married --seed 0 --count 1 --format jsonl \
  | sed 's/^{"seed":\([0-9]*\),.*/\1/' >>"$work/expected-out"
include=$(dirname "$(dirname "$header")")
flags=(-Wall -Wextra -Werror -I "$include")
"$cc" -std=c99 "${flags[@]}" "$here/clash/clash.c" -o "$work/c-shared" "$shared" -Wl,-rpath,"$(dirname "$shared")"
"$cc" -std=c99 "${flags[@]}" "$here/clash/clash.c" -o "$work/c-static" "$archive" -lstdc++ -lm -pthread
"$cxx" -std=c++17 "${flags[@]}" "$here/clash/clash.cc" -o "$work/cxx-shared" "$shared" -Wl,-rpath,"$(dirname "$shared")"
"$cxx" -std=c++17 "${flags[@]}" "$here/clash/clash.cc" -o "$work/cxx-static" "$archive" -pthread
for program in c-shared c-static cxx-shared cxx-static; do
  "$work/$program" >"$work/$program.out" || { echo "$program failed"; exit 1; }
  cmp "$work/expected-out" "$work/$program.out" || { echo "$program: another story or seed than the lab's"; exit 1; }
  echo "$program: links, keeps its own names, and tells and finds what the lab does"
done
