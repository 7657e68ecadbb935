# Set-up, build and test in one place; the machines run as root.
PACKAGES := g++ cmake ninja-build pkg-config libgtest-dev libpcre3-dev libfmt-dev python3
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)

.PHONY: all deps build test asan bench bench-smoke demo clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRAVLIN_SANITIZE=ON
	cmake --build $(ASAN_BUILD)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# An optimised build of its own; the grown reports stay in its folder.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF
	cmake --build $(BENCH_BUILD) --target pravlin pravlin-bench
	python3 bench/run.py $(BENCH_BUILD) $(if $(SMOKE),--smoke)

# The small input once: both programs must run, no time is asked for.
bench-smoke:
	$(MAKE) bench SMOKE=1

demo: build
	./$(BUILD)/pravlin --cfgpath config examples/demo.cr

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
