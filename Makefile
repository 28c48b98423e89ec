# Thin wrapper over scripts/install-deps and the CMake presets.
PRESET ?= default
FUZZ_SECONDS ?= 60
FUZZER ?= savegame
SOAK_SECONDS ?= 600
BUILD_DIR := build/$(PRESET)

.PHONY: all deps build test run bench fuzz soak server-soak asan format clean package

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

run: build
	$(BUILD_DIR)/ui/ardovance

bench: deps
	cmake --preset default
	cmake --build --preset default
	build/default/bench/ardovance-bench
	if [ -x build/default/bench/ardovance-window-bench ]; then \
	  QT_QPA_PLATFORM=offscreen build/default/bench/ardovance-window-bench; \
	fi
	if [ -x build/default/bench/ardovance-record-bench ]; then \
	  build/default/bench/ardovance-record-bench; \
	fi
	# The table server under load, short; --tables 500 --seconds 30 for the full load.
	if [ -x build/default/bench/ardovance-server-bench ]; then \
	  build/default/bench/ardovance-server-bench; \
	fi

package: build
	cmake --build --preset $(PRESET) --target package

# The window played at random as a careless person would, for SOAK_SECONDS;
# a fault prints the seed that replays it (ARDOVANCE_SOAK_SEED=seed); SOAK_FROM=S
# starts from seed S instead of the clock.
soak: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target window_soak
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/ui/window_soak --seconds $(SOAK_SECONDS) \
	  $(if $(SOAK_FROM),--from $(SOAK_FROM))

# The table server under misbehaving guests and SIGKILL, for SECONDS (60);
# SEED=S replays a run's guests.
server-soak: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) --target server_soak
	$(BUILD_DIR)/tests/server/server_soak --seconds $(or $(SECONDS),60) $(if $(SEED),--seed $(SEED))

asan:
	$(MAKE) test PRESET=asan

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --target savegame_fuzzer protocol_fuzzer
	scripts/run-fuzzer $(FUZZ_SECONDS) $(FUZZER)

format:
	find engine computer savegame session scripted cli ui tests bench fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null \
	  | xargs -r clang-format -i

clean:
	rm -rf build
