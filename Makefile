# The three ways in: `make run`, `make test`, `make bench`. Each installs what it needs first.
JOBS ?= $(shell nproc)

.PHONY: bootstrap test bench run clean

bootstrap:
	@scripts/bootstrap

test: bootstrap
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIVO_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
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
