# Thin wrapper around CMake: `make run` builds and tells one story,
# `make test` builds with warnings as errors and runs every test.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

# Configures build directory $(1) with options $(2); on failure shows the
# one line that says what is missing, or else CMake's whole complaint.
configure = @mkdir -p $(1) && cmake -S . -B $(1) $(2) >/dev/null 2>$(1)/configure.err || \
	{ grep '^backstory:' $(1)/configure.err >&2 || cat $(1)/configure.err >&2; exit 1; }

.PHONY: run build test sanitize bench deps install package web serve web-test clean

run: build
	./build/backstory

build:
	$(call configure,build,-DCMAKE_BUILD_TYPE=Release)
	cmake --build build -j $(JOBS) --target backstory backstory-lab

test:
	$(call configure,build,-DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=ON -DBACKSTORY_REQUIRE_TESTS=ON)
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure --no-tests=error -j $(JOBS)

sanitize:
	$(call configure,build-sanitize,-DCMAKE_BUILD_TYPE=Debug -DBACKSTORY_SANITIZE=ON -DBACKSTORY_WERROR=ON -DBACKSTORY_BENCH=OFF -DBACKSTORY_REQUIRE_TESTS=ON)
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j $(JOBS)

bench: build
	cmake --build build -j $(JOBS) --target story_bench
	./build/story_bench

# Installs the Debian packages that building, testing, the benchmarks, the
# page and the package need (one list: scripts/deps.sh).
deps:
	bash scripts/deps.sh

# Installs both programs and their manual pages under $(PREFIX).
install: build
	cmake --build build -j $(JOBS) --target man changelog
	cmake --install build --prefix $(PREFIX)

# The Debian package, in build/.
package: build
	cmake --build build -j $(JOBS)
	cd build && cpack

# The page: the core compiled to WebAssembly with emscripten, written with
# the page into one file, build-web/site/index.html.
web:
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# Serves the page on this machine only.
serve: web
	@echo "backstory: serving the page at http://127.0.0.1:8000/ (Ctrl-C stops)"
	python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site

# The page in headless Chromium, against the native lab.
web-test: web build
	npm ci --no-audit --no-fund
	node --test tests/web/

clean:
	rm -rf build build-sanitize build-package build-clang build-windows build-web
