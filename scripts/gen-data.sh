#!/usr/bin/env bash
# Regenerates the shipped maze, textures, background loop and finish route
# (data/world.txt, data/textures/, data/sounds/Sottofondo.wav,
# tools/routes/finish.replay) and the desktop icon
# (packaging/linux/vellamor.png) from gen_data/. The output is committed,
# so the game never needs this; run it after changing the generator.
# Usage: scripts/gen-data.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target vellamor-gen-data
"$build/vellamor-gen-data" "$root"
