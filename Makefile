# Thin wrapper around CMake: `make run` builds and tells one story,
# `make test` builds with warnings as errors and runs every test.
# Each kind of build has its own directory and names all its options, so
# that none inherits another's settings:
#   build/           the programs (run, build, install)
#   build-test/      warnings as errors, every test
#   build-sanitize/  AddressSanitizer and UndefinedBehaviorSanitizer
#   build-bench/     the benchmarks
#   build-package/   the Debian packages
#   build-web/       the page (emscripten)
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# Configures build directory $(1) with options $(2); on failure shows the
# one line that says what is missing, or else CMake's whole complaint.
configure = @mkdir -p $(1) && cmake -S . -B $(1) $(2) >$(1)/configure.log 2>&1 || \
	{ grep '^backstory:' $(1)/configure.log >&2 || cat $(1)/configure.log >&2; exit 1; }; \
	grep '^backstory:' $(1)/configure.log >&2 || true

configure_web = NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	-DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=OFF >/dev/null

PROGRAMS = -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=OFF -DBACKSTORY_SANITIZE=OFF \
	-DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=OFF -DBACKSTORY_REQUIRE_TESTS=OFF
TESTS = -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=ON -DBACKSTORY_SANITIZE=OFF \
	-DBACKSTORY_TESTS=ON -DBACKSTORY_BENCH=ON -DBACKSTORY_REQUIRE_TESTS=ON
SANITIZE = -DCMAKE_BUILD_TYPE=Debug -DBACKSTORY_WERROR=ON -DBACKSTORY_SANITIZE=ON \
	-DBACKSTORY_TESTS=ON -DBACKSTORY_BENCH=OFF -DBACKSTORY_REQUIRE_TESTS=ON
BENCH = -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=OFF -DBACKSTORY_SANITIZE=OFF \
	-DBACKSTORY_TESTS=OFF -DBACKSTORY_BENCH=ON -DBACKSTORY_REQUIRE_TESTS=OFF

.PHONY: mutate run build test lint sanitize bench deps install package web js serve web-test clean

# Only backstory itself: it needs nothing but CMake and a C++ compiler. What
# the build says goes to standard error, so that the story is alone on
# standard output.
run:
	$(call configure,build,$(PROGRAMS))
	@cmake --build build -j $(JOBS) --target backstory -- --no-print-directory >&2
	@./build/backstory

# Both programs and their manual pages.
build:
	$(call configure,build,$(PROGRAMS))
	cmake --build build -j $(JOBS) -- --no-print-directory

# Installs first what the tests need and is missing (scripts/deps.sh).
test:
	@bash scripts/deps.sh --quiet build lab test
	$(call configure,build-test,$(TESTS))
	cmake --build build-test -j $(JOBS) -- --no-print-directory
	ctest --test-dir build-test --output-on-failure --no-tests=error -j $(JOBS)

# Format, clang-tidy, ESLint, Ruff and ShellCheck (scripts/lint.sh); installs
# first the Debian packages they need and the npm ones of the lockfile.
lint:
	@bash scripts/deps.sh --quiet lint
	@test -e node_modules/.package-lock.json && test ! package-lock.json -nt node_modules/.package-lock.json || \
		npm ci --no-audit --no-fund --silent || \
		{ echo "backstory: missing the npm packages of package-lock.json (ESLint, Ruff): npm ci could not install them" >&2; exit 1; }
	@JOBS=$(JOBS) bash scripts/lint.sh

sanitize:
	@bash scripts/deps.sh --quiet build lab test
	$(call configure,build-sanitize,$(SANITIZE))
	cmake --build build-sanitize -j $(JOBS) -- --no-print-directory
	ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j $(JOBS)

bench:
	@bash scripts/deps.sh --quiet build lab bench
	$(call configure,build-bench,$(BENCH))
	cmake --build build-bench -j $(JOBS) --target story_bench find_bench search_rate backstory-lab -- --no-print-directory
	./build-bench/story_bench
	./build-bench/find_bench

# Installs the Debian packages that building, testing, the benchmarks, the
# page and the package need (one list: scripts/deps.sh).
deps:
	bash scripts/deps.sh

# Installs both programs, their manual pages and the library (with its
# header, CMake package and pkg-config file) under $(PREFIX).
install: build
	cmake --install build --prefix $(PREFIX)

# The Debian packages, in build-package/: the programs, the library and its
# -dev package. The prefix /usr puts the library in Debian's multiarch
# folder.
package:
	$(call configure,build-package,$(PROGRAMS) -DCMAKE_INSTALL_PREFIX=/usr)
	cmake --build build-package -j $(JOBS) -- --no-print-directory
	cd build-package && cpack

# The page: the core compiled to WebAssembly with emscripten, and the page
# written with its scripts and style into build-web/site/index.html, beside
# the core, the manifest, the service worker and the icons; says what the
# page loads before its first story.
web:
	@bash scripts/deps.sh --quiet web
	$(configure_web)
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)
	@html=$$(gzip -9n < build-web/site/index.html | wc -c); wasm=$$(gzip -9n < build-web/site/backstory.wasm | wc -c); \
	echo "backstory: before its first story the page loads $$((html + wasm)) bytes gzipped (gzip -9n):" \
		"index.html $$html ($$(wc -c < build-web/site/index.html) bytes), backstory.wasm $$wasm ($$(wc -c < build-web/site/backstory.wasm) bytes)"

# The npm package (js/): the core as an ES module with its WebAssembly
# inside, the calls, their types; packed by npm into
# build-web/npm/backstory-X.Y.Z.tgz.
js:
	@bash scripts/deps.sh --quiet web
	$(configure_web)
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS) --target npm
	cd build-web/npm && rm -f backstory-*.tgz && npm pack --silent >/dev/null
	@echo "backstory: $$(ls build-web/npm/backstory-*.tgz): $$(wc -c < $$(ls build-web/npm/backstory-*.tgz)) bytes"

# Serves the page on this machine only.
serve: web
	@echo "backstory: serving the page at http://127.0.0.1:8000/ (Ctrl-C stops)"
	python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site

# The page in headless Chromium, against the native lab, and the exports
# in Node.
web-test: web js build
	npm ci --no-audit --no-fund
	node --test tests/web/ tests/node/

# Mutation testing, not part of CI (docs/testing.md quotes the scores):
# Stryker (pinned in package.json) on the npm package (js/) and on the
# page's parts that Node tests (web/address, facts, judge, marks, scan and
# say), and mutations made on the Python package's syntax tree
# (scripts/mutate/python.py); the C++ is broken on purpose by hand.
# Reports in build-mutate/.
mutate: js build
	npm ci --no-audit --no-fund
	BACKSTORY_ROOT=$(CURDIR) npx stryker run scripts/mutate/stryker.js.json
	BACKSTORY_ROOT=$(CURDIR) npx stryker run scripts/mutate/stryker.web.json
	python3 scripts/mutate/python.py /usr/bin/python3 build/backstory-lab build/libbackstory.so.1 build-mutate/python

clean:
	rm -rf build-mutate build build-test build-sanitize build-bench build-package build-clang build-posix build-windows build-web
