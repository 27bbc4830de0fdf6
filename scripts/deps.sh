#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building, testing, the
# benchmarks, the page, the Windows build and the package need: the one list
# that `make deps` and CI use. Only what is missing is installed.
#   bash scripts/deps.sh [group...]   (default: every group)
set -euo pipefail

declare -A groups=(
  [build]="cmake g++ make"
  [lab]="libhyperscan-dev"
  [test]="libgtest-dev libgmock-dev python3"
  [bench]="libbenchmark-dev valgrind"
  [web]="emscripten chromium nodejs"
  [windows]="g++-mingw-w64-x86-64-posix wine wine64"
  [clang]="clang"
  [package]="dpkg-dev lintian man-db groff"
)
order=(build lab test bench clang package windows web)

wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${order[@]}")
need=()
for group in "${wanted[@]}"; do
  [ -n "${groups[$group]+x}" ] || { echo "deps: no group $group (groups: ${order[*]})" >&2; exit 2; }
  for pkg in ${groups[$group]}; do
    # A tool that is on the PATH already (a newer Node.js, say) is kept.
    case "$pkg" in
      nodejs) command -v node >/dev/null && continue ;;
      python3) command -v python3 >/dev/null && continue ;;
    esac
    dpkg -s "$pkg" >/dev/null 2>&1 || need+=("$pkg")
  done
done
if [ ${#need[@]} -eq 0 ]; then
  echo "deps: everything is installed"
  exit 0
fi
echo "deps: installing ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${need[@]}"
