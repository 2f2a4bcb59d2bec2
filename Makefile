# The README's commands. On a fresh Debian machine the first one installs the
# packages and configures the build; after that, `make run` and `make test`
# skip both until scripts/setup or CMakeLists.txt change (CMake itself
# re-configures when a CMake file changes). `make setup` and `make configure`
# force them.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

SETUP_STAMP := $(BUILD_DIR)/.setup-done
CONFIGURED := $(BUILD_DIR)/build.ninja

.PHONY: setup configure build run test bench clean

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

bench: build
	@for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR)
