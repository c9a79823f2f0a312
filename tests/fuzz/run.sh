#!/usr/bin/env bash
# Builds the fuzzers with clang++ and runs each for a bounded time over its seeds (ctest -L fuzz).
# Usage: tests/fuzz/run.sh [BUILD_DIR]   (default build/fuzz; ZUNK_FUZZ_SECONDS sets the time)
set -euo pipefail
cd "$(dirname "$0")/../.."

# clang and its fuzzer runtime come with the rest of the build's packages.
bash tools/setup.sh

build=${1:-build/fuzz}
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNK_FUZZ=ON \
  -DZUNK_WERROR=ON -DZUNK_FUZZ_SECONDS="${ZUNK_FUZZ_SECONDS:-20}"
cmake --build "$build" --target settings_fuzzer icon_fuzzer sim_options_fuzzer
ctest --test-dir "$build" -L fuzz -j3 --output-on-failure
