# The two commands for users are `make play` and `make test`; both set
# everything up on a fresh Debian 12 machine. Only they and `make deps` (and
# the start-up benchmark's and screenshots' own targets) install packages;
# configuring and building never do.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: play test build deps configure bench bench-startup shots package clean
# Packages go in before anything is configured or built.
.NOTPARALLEL:

play: deps build
	./$(BUILD)/grax

test: deps build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@./scripts/install-deps.sh

# Configure once; later builds let CMake re-run itself when its files change.
configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

bench: configure
	cmake -S . -B $(BUILD) -DGRAX_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./scripts/run-benches.sh $(BUILD)

# Real windows in a private Xvfb, watched through X11 (about a minute).
bench-startup:
	@./scripts/install-deps.sh --bench-startup
	@$(MAKE) --no-print-directory configure
	cmake -S . -B $(BUILD) -DGRAX_BENCH_STARTUP=ON
	cmake --build $(BUILD) -j $(JOBS)
	./bench/startup/bench_startup.sh $(BUILD)

# A Debian package of the game in the build folder (see the README).
package: build
	cd $(BUILD) && cpack -G DEB

shots:
	@./scripts/install-deps.sh --shots
	@$(MAKE) --no-print-directory build
	./scripts/shots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
