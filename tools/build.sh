#!/usr/bin/env bash
# Configures (CMakePresets.json: release) and builds the game, its data files
# and its tests in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-packages.sh"
(cd "$top" && cmake --preset release > /dev/null)
cmake --build "$top/build" -j "$(nproc)"
