# Thin wrapper: every target installs what it needs and configures itself.
JOBS ?= $(shell nproc)
ARGS ?=
GAME ?= rummy

.PHONY: run demo test deps build-dev test-ci test-asan test-tsan test-fuzz format clean

deps:
	@scripts/setup-deps

run: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j$(JOBS) --target cardclient
	scripts/run-cardclient build/dev $(ARGS)

# A scripted game on the loopback, and the client against it (a window when a display exists):
# GAME is rummy, teenpatti or poker; sign in as a guest, tap the game's tile and PLAY NOW. ARGS go
# to the client.
demo: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j$(JOBS) --target cardclient card_demo
	build/dev/tests/support/card_demo $(GAME) scripts/run-cardclient build/dev $(ARGS)

test: deps test-ci test-asan test-tsan test-fuzz

test-ci:
	cmake --preset ci
	cmake --build --preset ci -j$(JOBS)
	ctest --preset ci -j$(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan -j$(JOBS)

# The receiving thread against the main thread: only the layers that run one.
TSAN_DIRS = tests/transport/connection tests/games/rummy
test-tsan:
	cmake --preset tsan
	cmake --build --preset tsan -j$(JOBS)
	for d in $(TSAN_DIRS); do \
	  (cd build/tsan/$$d && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	    ctest -j$(JOBS) --output-on-failure -E _NOT_BUILT) || exit 1; \
	done

test-fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j$(JOBS)
	ctest --preset fuzz -j$(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
