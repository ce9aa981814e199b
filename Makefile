# The two commands of the README, and the build they share.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build deps clean web serve

deps:
	@bash scripts/packages.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

play: build
	@$(BUILD)/bin/nestbound

# The game as a web page (scripts/web.sh): built into $(BUILD)/web/page, served on 127.0.0.1:8080.
web: build
	@JOBS=$(JOBS) bash scripts/web.sh build $(BUILD)

serve: web
	@bash scripts/web.sh serve $(BUILD) 8080

clean:
	rm -rf $(BUILD)
