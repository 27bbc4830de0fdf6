#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building, testing, the
# benchmarks, the page, the Windows build and the package need: the one list
# that `make deps`, `make test` and CI use. Only what is missing is installed.
#   bash scripts/deps.sh [--quiet] [group...]   (default: every group)
# --quiet says nothing when everything is there (make test uses it), and
# when something is missing that cannot be installed here (no apt-get, no
# permission) it says in one line what and how, and exits with 1.
set -euo pipefail

declare -A groups=(
  [build]="cmake g++ make"
  [lab]="libhyperscan-dev"
  [test]="libgtest-dev libgmock-dev python3 python3-venv python3-setuptools python3-wheel mypy pkgconf"
  [bench]="libbenchmark-dev valgrind"
  [web]="emscripten chromium nodejs node-terser"
  [windows]="g++-mingw-w64-x86-64-posix wine wine64"
  [clang]="clang"
  [package]="dpkg-dev lintian man-db groff"
  [lint]="clang-format clang-tidy shellcheck nodejs npm"
)
order=(build lab test bench clang package windows web lint)

quiet=0
if [ "${1:-}" = --quiet ]; then
  quiet=1
  shift
fi
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${order[@]}")

# Whether a package is there: dpkg knows on Debian; a tool that is on the
# PATH already (a newer Node.js, say) is kept.
installed() {
  case "$1" in
    nodejs) command -v node >/dev/null && return 0 ;;
    npm) command -v npm >/dev/null && return 0 ;;
    python3) command -v python3 >/dev/null && return 0 ;;
  esac
  dpkg -s "$1" >/dev/null 2>&1
}

# Without dpkg this is not Debian: nothing can be checked here, and the
# build says itself what it misses.
if ! command -v dpkg >/dev/null; then
  [ "$quiet" = 1 ] || echo "deps: not a Debian system; install the packages of: ${wanted[*]} (see docs/install.md)"
  exit 0
fi

need=()
for group in "${wanted[@]}"; do
  [ -n "${groups[$group]+x}" ] || { echo "deps: no group $group (groups: ${order[*]})" >&2; exit 2; }
  for pkg in ${groups[$group]}; do
    installed "$pkg" || need+=("$pkg")
  done
done
if [ ${#need[@]} -eq 0 ]; then
  [ "$quiet" = 1 ] || echo "deps: everything is installed"
  exit 0
fi

# Root installs; anybody else through sudo, asked for a password only where
# somebody can type one.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    sudo=(none)
  elif [ -t 0 ]; then
    sudo=(sudo)
  else
    sudo=(sudo -n)
  fi
fi
cannot() {
  echo "backstory: missing ${need[*]}: $1; install them with: sudo apt-get install ${need[*]} (or make deps)" >&2
  exit 1
}
apt=$(command -v apt-get || true)
if [ -z "$apt" ] || [ ! -x "$apt" ]; then
  cannot "there is no apt-get here"
fi
[ "${sudo[*]}" != none ] || cannot "there is no sudo to install them"
if [ "${sudo[*]}" = "sudo -n" ] && ! sudo -n true 2>/dev/null; then
  cannot "sudo needs a password"
fi

echo "deps: installing ${need[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq || cannot "apt-get update failed"
"${sudo[@]}" apt-get install -y -qq "${need[@]}" || cannot "apt-get install failed"
