#!/usr/bin/env bash
# The lint stage, as `make lint` and CI run it: the format of the C and C++
# (clang-format, .clang-format), clang-tidy on src/ (.clang-tidy), ESLint on
# the JavaScript (eslint.config.mjs), Ruff on the Python (scripts/ruff.mjs)
# and ShellCheck on the shell scripts. Every tool runs; each that finds
# something says so in one last line, and the stage then exits with 1.
#   bash scripts/lint.sh   (JOBS=N: clang-tidy's jobs, default one per core)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
jobs=${JOBS:-$(nproc)}
failed=()

# Runs a tool; its name and what to do are said when it finds something.
check() {
  local name=$1 remedy=$2
  shift 2
  if "$@"; then
    echo "lint: $name: clean"
  else
    failed+=("$name")
    echo "lint: $name found the faults above; $remedy" >&2
  fi
}

mapfile -t cxx < <(git ls-files '*.cc' '*.h' '*.c')
mapfile -t python < <(git ls-files '*.py')
mapfile -t shell < <(git ls-files '*.sh' .ci/run)

check clang-format "clang-format -i FILE formats a file" clang-format --dry-run -Werror "${cxx[@]}"

# clang-tidy reads how each file is compiled from a configured build of its
# own (only configured: the one generated header is written then).
tidy() {
  cmake -S . -B build-lint -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBACKSTORY_LTO=OFF \
    -DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=OFF >build-lint.log 2>&1 || { cat build-lint.log >&2; return 1; }
  rm -f build-lint.log
  run-clang-tidy -p build-lint -j "$jobs" -quiet "$PWD/src/" >build-lint/tidy.log 2>&1
  local status=$?
  # Only what it found, without the counts of what it left out.
  grep -v -E '^(clang-tidy|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed|Use -header-filter|Running clang-tidy)' \
    build-lint/tidy.log | sed 's/\x1b\[[0-9;]*m//g'
  return $status
}
check clang-tidy "each check and why it is on is in .clang-tidy" tidy

check eslint "the rules are in eslint.config.mjs" npx --no-install eslint --max-warnings 0 .
check ruff "the rules are in scripts/ruff.mjs" node scripts/ruff.mjs "${python[@]}"
check shellcheck "see shellcheck's wiki for each code" shellcheck "${shell[@]}"

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint: failed: ${failed[*]}" >&2
  exit 1
fi
echo "lint: everything is clean"
