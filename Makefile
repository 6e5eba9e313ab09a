# The two commands of the README:
#   make run   - set up, build the plug-in (VST3, LV2, Standalone) and say where it is
#   make test  - set up, build everything and run the tests
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure run test clean

setup:
	@./scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

run: configure
	@cmake --build $(BUILD_DIR) --target WarpelRack3_All -j $(JOBS)
	@./scripts/print-artefacts $(BUILD_DIR)

test: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && xvfb-run -a ctest --output-on-failure -j $(JOBS) --timeout 300

clean:
	@rm -rf $(BUILD_DIR)
