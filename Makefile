# The two commands for users are `make play` and `make test`; both set
# everything up on a fresh Debian 12 machine. Only they, `make deps`, and the
# WebAssembly, benchmark and screenshot targets install packages; configuring
# and building never do.
BUILD   ?= build
WASM_BUILD ?= build-wasm
WEB_BUILD ?= build-web
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
# make web-play's port.
PORT    ?= 8000
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: play test check build wasm web web-play deps configure bench bench-startup shots package clean
# Packages go in before anything is configured or built.
.NOTPARALLEL:

play: deps build
	./$(BUILD)/grax

# The WebAssembly builds first: one test plays the same scripts through both,
# and the browser tests play the site.
test: deps build wasm web
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The quick loop: every test that needs no outside program (no screen
# reader, browser, X server, Node.js or install), in well under a minute.
check: deps build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -L 'unit|desktop'

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The core and its replay tool for WebAssembly, run by Node.js.
wasm: deps
	./scripts/build-wasm.sh $(WASM_BUILD)

# The browser edition's static site, in $(WEB_BUILD)/site/.
web: deps
	./scripts/build-web.sh $(WEB_BUILD)

# The site served on this machine only; any static server would do.
web-play: web
	@echo "Гракс in a browser: http://127.0.0.1:$(PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

deps:
	@./scripts/install-deps.sh

# Configure once; later builds let CMake re-run itself when its files change.
configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

bench: deps configure
	cmake -S . -B $(BUILD) -DGRAX_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)
	./scripts/build-wasm.sh --bench $(WASM_BUILD)
	./scripts/build-web.sh $(WEB_BUILD)
	QT_QPA_PLATFORM=offscreen ./scripts/run-benches.sh $(BUILD) $(WASM_BUILD) $(WEB_BUILD)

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
	rm -rf $(BUILD) $(WASM_BUILD) $(WEB_BUILD)
