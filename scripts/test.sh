#!/usr/bin/env bash
# Installs what is missing, builds the game and benchmarks (Release) and the
# tests (with AddressSanitizer and UndefinedBehaviorSanitizer), then runs every
# test, then fuzzes each content loader for PULP_FUZZ_SECONDS (default 60),
# then builds the web page and plays it in a headless Chromium
# (scripts/web.sh --test) where Debian's chromium and node are installed.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPULP_SANITIZE=ON -DPULP_BUILD_BENCH=OFF >/dev/null
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
./scripts/fuzz.sh "${PULP_FUZZ_SECONDS:-60}"
# The web build: the first run on a clean clone also builds its libraries
# from Debian's source packages (about ten minutes).
if dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q 'install ok installed' && command -v node >/dev/null; then
  echo "test.sh: the web build and its browser check (scripts/web.sh --test)"
  ./scripts/web.sh --test
else
  echo "test.sh: SKIPPING the web build's browser check: Debian's chromium or node is missing (scripts/install-deps.sh installs them)"
fi
