#!/usr/bin/env bash
# Builds the game and the benchmarks in Release at build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPULP_BUILD_TESTS=OFF -DPULP_BUILD_BENCH=ON -DPULP_BUILD_WINDOW=ON >/dev/null
cmake --build build/release
