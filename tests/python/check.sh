#!/usr/bin/env bash
# Installs the Python package (python/) with pip into a new virtual
# environment, offline, exactly as docs/library.md says, and runs its tests
# there against backstory-lab, with LIBRARY or else the system's library.
#   bash tests/python/check.sh PYTHON LAB WORK [LIBRARY]
# WORK is emptied first; the package is built from a copy there, so that
# pip's build leaves nothing in the source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# The tests run in WORK: paths given relative to here are made whole.
python=$1
lab=$(realpath "$2")
work=$(realpath -m "$3")
library=${4:+$(realpath "$4")}

rm -rf "$work"
mkdir -p "$work"
cp -R "$root/python" "$work/package"
rm -rf "$work/package/build" "$work/package"/*.egg-info
"$python" -m venv "$work/venv"
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1
"$work/venv/bin/pip" install --quiet --no-build-isolation --no-index "$work/package"
cd "$work"
# The tests import the installed copy, not the sources.
"$work/venv/bin/python" -c 'import backstory, sys; assert backstory.__file__.startswith(sys.prefix), backstory.__file__'
if [ -n "$library" ]; then
  export BACKSTORY_LIBRARY=$library
else
  unset BACKSTORY_LIBRARY
fi
BACKSTORY_LAB=$lab "$work/venv/bin/python" -m unittest discover -s "$root/tests/python" -t "$root/tests/python"
