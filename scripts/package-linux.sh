#!/usr/bin/env bash
# Builds the Debian package of Vellamor (game, vellamor-tool, data, desktop
# entry and icon) in Release, in a build folder of its own, and leaves
# build/vellamor_VERSION_ARCH.deb. Installs only what building needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh play
build=build/package-linux
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELLAMOR_TESTS=OFF -DVELLAMOR_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target vellamor vellamor-tool
(cd "$build" && cpack -G DEB -B "$root/build/cpack-linux" >/dev/null)
deb=$(ls "$root"/build/cpack-linux/vellamor_*.deb)
mv -f "$deb" build/
echo "build/$(basename "$deb")"
