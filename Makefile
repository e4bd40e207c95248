# The commands a person types. Everything installs what it needs first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
FUZZ_SECONDS ?= 30
# The suites run in this many processes at once, each taking its share of the tests: a process start per
# test costs a second under the sanitizers, and many tests wait on real time rather than work.
TEST_SHARDS ?= 6

.PHONY: all deps build game release install uninstall run test test-plain test-asan check-format bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

# Optimised as the program ships, with line tables only: full debug information made its sources a third
# slower to compile, and a backtrace needs no more.
$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

# The demo game must pass the content checker: an error fails the build.
build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	$(BUILD)/game/pellavan --check

# The program, its headless tour and the demo game's content, without the tests.
game: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target pellavan pellavan-tour game_content

# An optimised build of the program, the demo game and the icon for installing, in a folder of its own:
# -O2 as the tests' build has it (GCC 12 warns falsely about string copies at -O3), without debug information.
$(RELEASE_BUILD)/build.ninja: | deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"

release: deps $(RELEASE_BUILD)/build.ninja
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target pellavan game_content desktop_icon

# The program (stripped), the demo game, the menu entry and the icon below PREFIX (staged below DESTDIR
# when given). Below /usr/local this needs root: `make release` first, then `sudo make install`.
install: release
	DESTDIR="$(if $(DESTDIR),$(abspath $(DESTDIR)))" cmake --install $(RELEASE_BUILD) --prefix "$(PREFIX)"

# Removes exactly the files the last install below PREFIX (and DESTDIR) put there.
uninstall:
	@scripts/uninstall.sh "$(if $(DESTDIR),$(abspath $(DESTDIR)))" "$(PREFIX)"

run: game
	@scripts/run-game.sh $(BUILD)/game/pellavan

test: build check-format test-plain test-asan

check-format: deps
	@scripts/check-format.sh

test-plain: build
	cmake -S . -B $(BUILD) -DPELLAVAN_TEST_SHARDS=$(TEST_SHARDS) >/dev/null
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_SHARDS)

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPELLAVAN_SANITIZE=ON

# Sanitized code at -O1 with line tables only: quicker to build and to run than -O0 with full debug information.
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DPELLAVAN_TEST_SHARDS=$(TEST_SHARDS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(TEST_SHARDS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELLAVAN_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target pellavan_bench
	$(BENCH_BUILD)/pellavan_bench

fuzz: deps
	CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLAVAN_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
