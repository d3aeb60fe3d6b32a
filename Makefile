# Pellux: set-up, build, tests and benchmarks.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
PREFIX ?= $(HOME)/.local

.PHONY: setup configure build run run-tiler test bench install package clean

setup:
	@./scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/pellux

run-tiler: build
	./$(BUILD)/mozane

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: setup
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DPELLUX_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j$(JOBS)
	./$(BUILD)-bench/bench/core_bench
	@if [ -x $(BUILD)-bench/bench/ui_bench ]; then QT_QPA_PLATFORM=offscreen ./$(BUILD)-bench/bench/ui_bench; fi

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	@-update-desktop-database -q $(PREFIX)/share/applications 2>/dev/null
	@-gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor 2>/dev/null

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD)-bench
