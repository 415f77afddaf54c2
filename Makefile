# Two commands do everything on a fresh Debian 12 machine: `make run` and `make test`.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 20
# ccache (when installed) shares compilations between clones of the tree on one machine.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export CCACHE_MAXSIZE ?= 15G

.PHONY: run test quick-test sanitized-test fuzz build deps test-deps configure bench clean

run: deps build
	$(BUILD_DIR)/src/app/veka $(ARGS)

# Every test: the optimised build, the same tests under the address and undefined-behaviour sanitizers,
# and twenty seconds of fuzzing each of the save, replay and content readers.
test: test-deps quick-test sanitized-test fuzz

quick-test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

sanitized-test:
	@test -f build/asan/build.ninja || cmake --preset asan
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

fuzz:
	@if command -v clang++ >/dev/null; then JOBS=$(JOBS) OUT=build/fuzz fuzz/run.sh $(FUZZ_SECONDS); \
	else echo "fuzz: clang is missing, skipped"; fi

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

configure:
	@test -f $(BUILD_DIR)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

bench: deps build
	@for b in $(BUILD_DIR)/bench/veka_bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build

# The browser build: build/web/veka.{js,wasm,data} and index.html, made with Debian's emscripten.
WEB_DIR := build/web
WEB_PORT ?= 8080
.PHONY: web web-deps web-serve web-test
web-deps:
	@scripts/install-deps.sh --web
	@JOBS=$(JOBS) scripts/web-deps.sh $(WEB_DIR)/deps

web: web-deps
	@test -f $(WEB_DIR)/game/build.ninja || NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR)/game -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DVEKA_WEB_DEPS=$(CURDIR)/$(WEB_DIR)/deps
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR)/game -j $(JOBS) --target veka
	@cp $(WEB_DIR)/game/src/app/veka.js $(WEB_DIR)/game/src/app/veka.wasm $(WEB_DIR)/game/src/app/veka.data web/index.html $(WEB_DIR)/
	@echo "web: built into $(WEB_DIR) ($$(du -ch $(WEB_DIR)/veka.* | tail -1 | cut -f1) to download)"

web-serve: web
	@python3 web/serve.py $(WEB_DIR) --port $(WEB_PORT)

web-test: web
	@scripts/install-deps.sh --web-test
	timeout 1200 python3 web/test.py $(WEB_DIR)
