#!/usr/bin/env bash
# Set-up, build, then the main job: the saver run on the in-memory port for three ticks,
# printing the colony after each. Other zunk-sim options and arguments may be given instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset native
cmake --build --preset native
if (($#)); then
  exec build/native/zunk-sim "$@"
fi
exec build/native/zunk-sim --trace --ticks 3 /s
