# The three ways in: `make run`, `make test`, `make bench`. Each installs what it needs first.
JOBS ?= $(shell nproc)

# The sanitizer build that the tests run in is compiled by Clang: unoptimised and instrumented, it
# compiles in less than half of GCC's time, and compiling is most of `make test`. `make run` and
# `make bench` build with the system's compiler.
SANITIZED = -DCMAKE_BUILD_TYPE=Debug -DKIVO_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++-16

.PHONY: bootstrap test test-build bench run clean

bootstrap:
	@scripts/bootstrap

test-build: bootstrap
	cmake -S . -B build/test -G Ninja $(SANITIZED)
	cmake --build build/test -j $(JOBS)

test: test-build
	cd build/test && ctest --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)
	@for program in build/release/bench/bench_*; do echo "== $$program"; "$$program" || exit 1; done

# Only the program and what it links: the tests, benchmarks and galleries wait for `make test`.
run: bootstrap
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target kivo
	build/release/src/app/kivo

clean:
	rm -rf build
