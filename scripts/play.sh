#!/usr/bin/env bash
# Builds Vellamor and vellamor-tool, then starts the game from the repository
# root, where data/ lives. Installs only what building and playing need.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh play
# The test command's build folder too: its -Werror must not stop a player.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLAMOR_TESTS=OFF -DVELLAMOR_BENCH=OFF \
  -DVELLAMOR_WERROR=OFF >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target vellamor vellamor-tool
exec ./build/vellamor "$@"
