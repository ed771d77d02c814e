#!/usr/bin/env bash
# Builds Vellamor and starts it from the repository root, where data/ lives.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" --target vellamor
exec ./build/vellamor "$@"
