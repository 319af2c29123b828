# The two commands for users are `make play` and `make test`; both set
# everything up on a fresh Debian 12 machine. Only they and `make deps` (and
# the screenshots' own target) install packages; configuring and building
# never do.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: play test build deps configure bench shots package clean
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

bench: build
	QT_QPA_PLATFORM=offscreen ./scripts/run-benches.sh $(BUILD)

# A Debian package of the game in the build folder (see the README).
package: build
	cd $(BUILD) && cpack -G DEB

shots:
	@./scripts/install-deps.sh --shots
	@$(MAKE) --no-print-directory build
	./scripts/shots.sh $(BUILD)

clean:
	rm -rf $(BUILD)
