#!/usr/bin/env bash
# The page's find tests as Stryker runs them, in its copy of the tree with
# one mutant in web/: the page written again from this copy's web/ around
# the core that make web built, and tested in headless Chromium against the
# native lab (tests/web/find.test.mjs).
#   BACKSTORY_ROOT=/path/to/the/tree bash scripts/mutate/web-tests.sh
set -euo pipefail
root=${BACKSTORY_ROOT:?the tree whose build-web and build/backstory-lab to use}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The page runs in a browser, which has no environment: the mutant Stryker
# makes active is set in each script of this copy's web/ (right after its
# 'use strict'), for the page and for its workers.
cp -R web "$work/web"
for script in "$work"/web/*.js; do
  sed -i "0,/^'use strict';\$/s//'use strict';\nglobalThis.__stryker__ = { activeMutant: '${__STRYKER_ACTIVE_MUTANT__:-}' };/" "$script"
done
python3 web/assemble.py "$work/web" "$root/build-web/backstory.js" "$work/site" >/dev/null
# Stryker's copy carries the code of every mutant at once, so the test of
# the workers' size ("the core is compiled once ...") is left out: the
# others are named.
tests='find gives|speaks rarely|every example|a bad or long query|what no character can be'
tests+='|agree on what a query finds|a backtracking engine|a match found after|the core starts however'
BACKSTORY_SITE="$work/site" BACKSTORY_LAB="$root/build/backstory-lab" \
  node --test --test-name-pattern="$tests" tests/web/find.test.mjs
