#!/usr/bin/env bash
# Set-up, then every test: the native build and the same tests under ASan and UBSan, the
# fuzzers, the plain GCC and the Clang builds, then the Windows builds and zunk.scr's end-to-end
# tests under Wine, in a fresh Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/setup-windows.sh
for preset in native native-asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
# The fuzzers, each for a short bounded time over its seeds.
bash tests/fuzz/run.sh
# A plain Release configure with GCC and a build with Clang, both without warnings; their tests
# are the native ones.
cmake -B build/release-gcc -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUNK_WERROR=ON
cmake --build build/release-gcc
CXX=clang++ cmake -B build/clang -G Ninja -DZUNK_WERROR=ON
cmake --build build/clang
for preset in win32 win64; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
done
rm -rf build/win32/wine-prefix
WINEPREFIX="$PWD/build/win32/wine-prefix" ctest --preset win32
