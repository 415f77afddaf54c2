# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: run test build deps test-deps configure asan bench clean

run: deps build
	$(BUILD_DIR)/src/app/veka $(ARGS)

test: test-deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null; then fuzz/run.sh $(FUZZ_SECONDS); else echo "fuzz: clang is missing, skipped"; fi

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

configure:
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

asan:
	$(MAKE) test PRESET=asan

bench: deps
	$(MAKE) build PRESET=default
	@for b in $(BUILD_DIR)/bench/veka_bench_*; do $$b; done

clean:
	rm -rf build
