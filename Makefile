# Two commands do all the set-up: `make run` and `make test`.
.PHONY: run test deps build-release build-dev bench check-content clean

DATA_DIR ?= $(CURDIR)/build/e2e-data
ARGS ?=

deps:
	@scripts/install-deps

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

build-dev: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev

run: build-release
	build/release/holdline $(ARGS)

test: build-dev
	ctest --preset dev
	scripts/e2e build/dev

bench: build-release
	scripts/bench build/release

clean:
	rm -rf build
