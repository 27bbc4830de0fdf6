#!/usr/bin/env bash
# The Python package (python/) as docs/library.md says to install it:
# built into a wheel by setuptools' standard backend, offline, in a virtual
# environment that sees PYTHON's own packages (Debian: python3-setuptools
# and python3-wheel), and installed from it; its metadata checked, its types
# checked by mypy --strict (the package itself, and a program using it), and
# its tests run there against backstory-lab, with LIBRARY or else the
# system's library.
#   bash tests/python/check.sh PYTHON LAB WORK [LIBRARY]
# WORK is emptied first; the package is built from a copy there, so that
# the build leaves nothing in the source tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
# The tests run in WORK: paths given relative to here are made whole.
python=$1
lab=$(realpath "$2")
work=$(realpath -m "$3")
library=${4:+$(realpath "$4")}
mypy=${MYPY:-mypy}
command -v "$mypy" >/dev/null || { echo "no $mypy to check the package's types (Debian: mypy)"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cp -R "$root/python" "$work/package"
rm -rf "$work/package/build" "$work/package"/*.egg-info
"$python" -m venv --system-site-packages "$work/venv"
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1
"$work/venv/bin/pip" wheel --quiet --no-build-isolation --no-index --no-deps -w "$work/dist" "$work/package"
wheel=$(ls "$work"/dist/backstory-*-py3-none-any.whl)
"$work/venv/bin/pip" install --quiet --no-index "$wheel"
cd "$work"
# The tests import the installed copy, not the sources.
"$work/venv/bin/python" -c 'import backstory, sys; assert backstory.__file__.startswith(sys.prefix), backstory.__file__'
# The metadata a package index shows.
"$work/venv/bin/python" - "$wheel" <<'END'
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as wheel:
    names = wheel.namelist()
    metadata = next(n for n in names if n.endswith(".dist-info/METADATA"))
    text = wheel.read(metadata).decode("utf-8")
fields = [line.split(": ", 1) for line in text.split("\n\n", 1)[0].splitlines() if ": " in line]
have = {}
for key, value in fields:
    have.setdefault(key, []).append(value)
for key, value in [
    ("Name", "backstory"),
    ("Requires-Python", ">=3.9"),
    ("License", "All rights reserved by the backstory developers"),
    ("Description-Content-Type", "text/markdown"),
    ("Classifier", "Typing :: Typed"),
    ("Classifier", "License :: Other/Proprietary License"),
    ("Project-URL", "Homepage, https://backstory.example.org/"),
    ("Project-URL", "Issues, https://backstory.example.org/issues"),
]:
    assert value in have.get(key, []), f"the wheel's metadata has no {key}: {value} (it has {have.get(key)})"
assert "backstory/py.typed" in names, names
assert text.split("\n\n", 1)[1].startswith("# backstory"), "the wheel's description is not the README"
print(f"{sys.argv[1].rsplit('/', 1)[1]}: the metadata, the README and py.typed")
END
"$mypy" --strict "$work/package/backstory"
"$mypy" --strict --python-executable "$work/venv/bin/python" "$root/tests/python/typed_use.py"
if [ -n "$library" ]; then
  export BACKSTORY_LIBRARY=$library
else
  unset BACKSTORY_LIBRARY
fi
BACKSTORY_LAB=$lab "$work/venv/bin/python" -m unittest discover -s "$root/tests/python" -t "$root/tests/python"
