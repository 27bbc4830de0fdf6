#!/usr/bin/env bash
# The npm package's tests as Stryker runs them, in its copy of the tree with
# one mutant in js/: the package that make js built, with the js/ files of
# this copy, installed into a project of its own and tested by name against
# the native lab (tests/js/package.test.mjs), and with a core whose memory
# runs out and searches freed (tests/node/memory.test.mjs,
# tests/node/search-lifetime.test.mjs).
#   BACKSTORY_ROOT=/path/to/the/tree bash scripts/mutate/js-tests.sh
set -euo pipefail
root=${BACKSTORY_ROOT:?the tree whose build-web/npm and build/backstory-lab to use}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package=$work/build-web/npm
mkdir -p "$package" "$work/node_modules" "$work/tests/node"
cp "$root"/build-web/npm/*.mjs "$root"/build-web/npm/{package.json,README.md} "$package/"
cp js/*.mjs js/index.d.ts "$package/"
ln -s "$package" "$work/node_modules/backstory"
cp tests/js/package.test.mjs "$work/"
cp tests/node/memory.test.mjs tests/node/search-lifetime.test.mjs "$work/tests/node/"
echo '{"type": "module", "private": true}' >"$work/package.json"
cd "$work"
BACKSTORY_LAB="$root/build/backstory-lab" node --test package.test.mjs tests/node/memory.test.mjs tests/node/search-lifetime.test.mjs
