#!/usr/bin/env bash
# Makes the README's pictures from the shipped data with vellamor-tool, so
# they are the same on every machine and need no display:
#   docs/screenshot.png  the game's view at the start (shot)
#   docs/map.png         the maze from above with the route to the finish (map)
# Builds the tool first; installs only what building it needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh play
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLAMOR_TESTS=OFF -DVELLAMOR_BENCH=OFF >/dev/null
fi
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target vellamor-tool
mkdir -p docs
build/vellamor-tool shot . docs/screenshot.png
build/vellamor-tool map . docs/map.png --route tools/routes/finish.replay
echo "wrote docs/screenshot.png and docs/map.png"
