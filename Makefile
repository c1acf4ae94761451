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

# Every benchmark program, and only the programs: the build leaves a bench_*_autogen folder beside
# each. One that fails does not stop the others; their figures (`name: value` lines) are gathered
# again at the end, and the run fails when any program did.
bench: bootstrap
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)
	@failed=""; figures=$$(mktemp); \
	for program in build/release/bench/bench_*; do \
	  [ -f "$$program" ] && [ -x "$$program" ] || continue; \
	  echo "== $$program"; \
	  { "$$program"; echo $$? >"$$figures.status"; } | tee "$$figures.run"; \
	  [ "$$(cat "$$figures.status")" = 0 ] || failed="$$failed $${program##*/}"; \
	  grep -E '^[a-z0-9_]+: ' "$$figures.run" | sed "s|^|$${program##*/}  |" >>"$$figures"; \
	done; \
	echo "== figures"; cat "$$figures"; rm -f "$$figures" "$$figures.run" "$$figures.status"; \
	if [ -n "$$failed" ]; then echo "failed:$$failed" >&2; exit 1; fi

# Only the program and what it links: the tests, benchmarks and galleries wait for `make test`.
run: bootstrap
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target kivo
	build/release/src/shell/kivo

clean:
	rm -rf build
