#!/usr/bin/env bash
# Set-up, build, then the main job: zunk.scr started with "/s" under Wine on the current X
# display, until a key ends it. Without a display it runs on a private Xvfb over a test desktop
# for a few seconds, saves a screenshot to build/win32/screenshots/main.png and ends it with a key.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/setup-windows.sh
cmake --preset win32
cmake --build --preset win32

export WINEPREFIX="${WINEPREFIX:-$PWD/build/win32/wine-prefix}" WINEDEBUG=-all \
  WINEDLLOVERRIDES="mscoree=;mshtml="
if [ -n "${DISPLAY:-}" ]; then
  [ -e "$WINEPREFIX/system.reg" ] || wineboot -i
  exec wine build/win32/dist/zunk.scr /s
fi
exec python3 tools/show_saver.py build/win32/dist/zunk.scr build/win32/tests/e2e/desktop-pattern.exe \
  build/win32/screenshots/main.png
