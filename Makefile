# Set-up, build and test in one place; the machines run as root.
PACKAGES := g++ cmake ninja-build pkg-config libgtest-dev libpcre3-dev libfmt-dev libmimalloc-dev python3
FUZZ_PACKAGES := clang libclang-rt-14-dev
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Where "make install" puts pravlin (bin/) and its configuration (share/pravlin/);
# DESTDIR is put in front of it, for packaging.
PREFIX ?= /usr/local
# Seconds each fuzz target runs under "make fuzz" (tests/fuzz/fuzz.sh).
FUZZ_SECONDS ?= 600
# The fuzz targets "make fuzz" runs, all when empty.
FUZZ_TARGETS ?=
# Mutations each fuzz target runs under "make fuzz-smoke" after loading
# its committed inputs: a few seconds.
FUZZ_SMOKE_MUTATIONS ?= 200
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

.PHONY: all deps fuzz-deps build install install-only test asan-build asan sweep fuzz-build fuzz fuzz-smoke fuzz-replay bench bench-smoke demo clean

all: build

# Installs the packages named by $(1) that are missing.
install-missing = @missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

deps:
	$(call install-missing,$(PACKAGES))

fuzz-deps: deps
	$(call install-missing,$(FUZZ_PACKAGES))

# The configuration of $(BUILD), for the whole build and for the program alone.
configure-build = cmake -S . -B $(BUILD) -G Ninja -DPRAVLIN_WERROR=ON -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: deps
	$(configure-build)
	cmake --build $(BUILD)

install: build
	$(MAKE) install-only

# Installs what $(BUILD) holds, without building it again.
install-only:
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The sanitizer build, for the tests under the sanitizers and the replay of
# the committed fuzz inputs.
asan-build: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPRAVLIN_SANITIZE=ON -DPRAVLIN_WERROR=ON
	cmake --build $(ASAN_BUILD)

asan: asan-build
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every hostile text in every text value of the sweep's reports, in turn: the
# cases in $(JOBS) shards side by side (make test runs a slice of it).
sweep: build
	cmake --build $(BUILD) --target pravlin_sweep
	@pids=""; for i in $$(seq 0 $$(($(JOBS) - 1))); do \
	  GTEST_TOTAL_SHARDS=$(JOBS) GTEST_SHARD_INDEX=$$i ./$(BUILD)/pravlin_sweep --gtest_brief=1 \
	    > $(BUILD)/sweep-$$i.log 2>&1 & pids="$$pids $$!"; \
	done; failed=0; for p in $$pids; do wait $$p || failed=1; done; \
	cat $(BUILD)/sweep-*.log; exit $$failed

# An optimised build of its own; the grown reports stay in its folder.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=OFF \
	  -DPRAVLIN_WERROR=ON
	cmake --build $(BENCH_BUILD) --target pravlin pravlin-bench
	python3 bench/run.py $(BENCH_BUILD)

# The small input once, with the programs of the normal build: both must
# run, no time is asked for, so no build of their own is needed.
bench-smoke: build
	python3 bench/run.py $(BUILD) --smoke

fuzz-build: fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRAVLIN_FUZZ=ON \
	  -DPRAVLIN_WERROR=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD)

fuzz: fuzz-build
	tests/fuzz/fuzz.sh run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The fuzz targets built and run briefly from their committed inputs alone
# (CI): that they build under clang, load their inputs and fuzz.
fuzz-smoke: fuzz-build
	tests/fuzz/fuzz.sh smoke $(FUZZ_BUILD) $(FUZZ_SMOKE_MUTATIONS) $(FUZZ_TARGETS)

# Every committed fuzz input once through its target, built without
# libFuzzer on the sanitizer build's library (no clang needed); make test
# and make asan run them among the other tests.
fuzz-replay: asan-build
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L fuzz-replay

# The demo runs the program alone: the tests and the benchmark program wait
# for make test (or make build).
demo: deps
	$(configure-build)
	cmake --build $(BUILD) --target pravlin
	./$(BUILD)/pravlin --cfgpath config examples/demo.cr

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
