#!/usr/bin/env bash
# Set-up, build, then the main job: the native zunk started with "/s" on the current X display,
# until a key ends it. Without a display it runs on a private Xvfb over a test desktop for a few
# seconds, saves a screenshot to build/native/screenshots/main.png and ends it with a key.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset native
cmake --build --preset native --target zunk

if [ -n "${DISPLAY:-}" ]; then
  exec build/native/zunk /s
fi
exec python3 tools/show_saver.py build/native/zunk build/native/screenshots/main.png
