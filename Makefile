# Thin wrapper around CMake: `make run` builds and tells one story,
# `make test` builds with warnings as errors and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run build test sanitize bench clean

run: build
	./build/backstory

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build -j $(JOBS) --target backstory backstory-lab

test:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBACKSTORY_WERROR=ON >/dev/null
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure --no-tests=error -j $(JOBS)

sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBACKSTORY_SANITIZE=ON -DBACKSTORY_WERROR=ON -DBACKSTORY_BENCH=OFF >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j $(JOBS)

bench: build
	cmake --build build -j $(JOBS) --target story_bench
	./build/story_bench

clean:
	rm -rf build build-sanitize
