# The two commands of the README:
#   make run   - set up, build the plug-in (VST3, LV2, Standalone) and say where it is
#   make test  - set up, build everything and run the tests
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# The tests' X server: xvfb-run's own screen, kept from resetting when its last client leaves, which parallel
# tests ending together can make happen while the next one is connecting.
XVFB_ARGS ?= -screen 0 1280x1024x24 -noreset

.PHONY: setup configure run test sanitize tsan clean

setup:
	@./scripts/setup

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DWR_WERROR=ON >/dev/null

run: configure
	@cmake --build $(BUILD_DIR) --target WarpelRack3_All -j $(JOBS)
	@./scripts/print-artefacts $(BUILD_DIR)

test: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && xvfb-run -a -s "$(XVFB_ARGS)" ctest --output-on-failure -j $(JOBS) --timeout 300

# AddressSanitizer and UndefinedBehaviorSanitizer over the whole test suite, in a build folder of its own. The
# plug-in bundles are left out: an instrumented shared object needs a host that carries the sanitizer runtime.
# LeakSanitizer leaves alone only what libX11 and libxcb keep of an opened display (tests/support says which).
# A run that finds no test fails (--no-tests=error).
sanitize: setup
	@CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWR_SANITIZE=ON -DWR_WERROR=ON -DWR_BUILD_BENCH=OFF -DWR_BUILD_PLUGIN=OFF >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/lsan-suppressions.txt:print_suppressions=0 \
		xvfb-run -a -s "$(XVFB_ARGS)" ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 900

# ThreadSanitizer over the whole test suite, in a build folder of its own (not part of CI: the instrumented suite
# takes far longer). The plug-in bundles and the benchmarks are left out, as for sanitize. The first report fails
# the test that made it; only the thread pool of Mesa's software OpenGL, which no build of ours instruments, is
# left alone (tests/support says why).
tsan: setup
	@CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWR_TSAN=ON -DWR_WERROR=ON -DWR_BUILD_BENCH=OFF -DWR_BUILD_PLUGIN=OFF >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	@cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/support/tsan-suppressions.txt \
		xvfb-run -a -s "$(XVFB_ARGS)" ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 900

clean:
	@rm -rf $(BUILD_DIR)
