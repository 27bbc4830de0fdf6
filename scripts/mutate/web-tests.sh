#!/usr/bin/env bash
# The page's tests of its parts as Stryker runs them, in its copy of the
# tree with one mutant in web/: the address, the facts' choices, the
# judge of a query, the marks, the scan and the page's words, against the
# core that make js built and the native lab (tests/node/address.test.mjs,
# tests/node/say.test.mjs).
#   BACKSTORY_ROOT=/path/to/the/tree bash scripts/mutate/web-tests.sh
set -euo pipefail
root=${BACKSTORY_ROOT:?the tree whose build-web and build/backstory-lab to use}
# The copy has no build-web/ of its own: the tree's is linked in.
[ -e build-web ] || ln -s "$root/build-web" build-web 2>/dev/null || [ -e build-web ]
BACKSTORY_LAB="$root/build/backstory-lab" node --test tests/node/address.test.mjs tests/node/say.test.mjs
