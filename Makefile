# The README's commands. On a fresh Debian machine the first one installs the
# packages and configures the build; after that, `make run` and `make test`
# skip both until scripts/setup or CMakeLists.txt change (CMake itself
# re-configures when a CMake file changes). `make setup` and `make configure`
# force them.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

SETUP_STAMP := $(BUILD_DIR)/.setup-done
CONFIGURED := $(BUILD_DIR)/build.ninja

# `make pgo` builds the benchmarks and the game profile-guided in their own
# directory: an instrumented bench_match plays one training match, then our
# code is rebuilt with its profile (fewer instructions a frame, same play).
# `make bench PGO=1` runs the benchmarks from there, training first if that
# directory has no profile yet; later edits only rebuild what changed, with
# the old profile. The default build never uses it.
PGO_DIR ?= build-pgo
PGO_STAMP := $(PGO_DIR)/.pgo-trained
PGO_TARGETS := football $(patsubst bench/%.cpp,bench_%,$(wildcard bench/*.cpp))
BENCH_DIR := $(if $(filter 1,$(PGO)),$(PGO_DIR),$(BUILD_DIR))

.PHONY: setup configure build run test bench clean pgo pgo-build

$(SETUP_STAMP): scripts/setup
	@bash scripts/setup
	@mkdir -p $(BUILD_DIR) && touch $@

$(CONFIGURED): $(SETUP_STAMP) CMakeLists.txt
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

setup:
	@bash scripts/setup
	@mkdir -p $(BUILD_DIR) && touch $(SETUP_STAMP)

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: $(CONFIGURED)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/football $(ARGS)

test: build
	cd $(BUILD_DIR) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) --timeout 300

pgo: $(SETUP_STAMP)
	@cmake -S . -B $(PGO_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOOTBALL_PGO=generate >/dev/null
	@cmake --build $(PGO_DIR) -j $(JOBS) --target bench_match
	@rm -rf $(PGO_DIR)/profile $(PGO_STAMP)
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ./$(PGO_DIR)/bench_match --matches 1
	@cmake -S . -B $(PGO_DIR) -DFOOTBALL_PGO=use >/dev/null
	@cmake --build $(PGO_DIR) -j $(JOBS) --target $(PGO_TARGETS)
	@touch $(PGO_STAMP)

$(PGO_STAMP):
	@$(MAKE) --no-print-directory pgo

pgo-build: $(PGO_STAMP)
	@cmake --build $(PGO_DIR) -j $(JOBS) --target $(PGO_TARGETS)

bench: $(if $(filter 1,$(PGO)),pgo-build,build)
	@for b in $(BENCH_DIR)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR)
