# The two commands of the README, and the build they share.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build deps clean

deps:
	@bash scripts/packages.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

play: build
	@$(BUILD)/bin/nestbound

clean:
	rm -rf $(BUILD)
