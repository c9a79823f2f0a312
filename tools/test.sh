#!/usr/bin/env bash
# Set-up, then every test: the native build and the same tests under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
for preset in native native-asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
