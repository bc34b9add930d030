# Thin wrapper: every target installs what it needs and configures itself.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test deps build-dev test-ci test-asan test-fuzz format clean

deps:
	@scripts/setup-deps

run: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j$(JOBS) --target cardclient
	scripts/run-cardclient build/dev $(ARGS)

test: deps test-ci test-asan test-fuzz

test-ci:
	cmake --preset ci
	cmake --build --preset ci -j$(JOBS)
	ctest --preset ci -j$(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan -j$(JOBS)

test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS)
	ctest --preset fuzz -j$(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
