#!/usr/bin/env bash
# Builds the fuzzers with clang++ and runs each for a bounded time over its seeds (ctest -L fuzz).
# Usage: tests/fuzz/run.sh [BUILD_DIR]   (default build/fuzz; ZUNK_FUZZ_SECONDS sets the time)
set -euo pipefail
cd "$(dirname "$0")/../.."

bash tools/setup.sh
packages=(clang libclang-rt-14-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build=${1:-build/fuzz}
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNK_FUZZ=ON \
  -DZUNK_WERROR=ON -DZUNK_FUZZ_SECONDS="${ZUNK_FUZZ_SECONDS:-20}"
cmake --build "$build" --target settings_fuzzer icon_fuzzer sim_options_fuzzer
ctest --test-dir "$build" -L fuzz -j3 --output-on-failure
