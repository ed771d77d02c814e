#!/usr/bin/env bash
# Cross-builds vellamor.exe and vellamor-tool.exe for 64-bit Windows with
# MinGW-w64 (libjpeg, zlib and libpng built from Debian's sources) and packs
# BUILD/vellamor-VERSION-windows-x86_64.zip (BUILD is build-windows/ unless
# given). Installs what it needs with apt-get.
# VELLAMOR_WERROR=ON makes every warning an error, as the test command does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${1:-"$root/build-windows"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash scripts/install-deps.sh windows
jpeg=$(bash scripts/build-libjpeg-windows.sh "$out/libjpeg" | tail -n 1)
png=$(bash scripts/build-libpng-windows.sh "$out/libpng" | tail -n 1)

cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVELLAMOR_JPEG_ROOT="$jpeg" -DVELLAMOR_PNG_ROOT="$png" \
  -DVELLAMOR_WERROR="${VELLAMOR_WERROR:-OFF}" >/dev/null
cmake --build "$out" -j2
# A stale zip from an older version must not be taken for this one.
rm -f "$out"/vellamor-*-windows-x86_64.zip
(cd "$out" && cpack -G ZIP >/dev/null)
zip=$(ls "$out"/vellamor-*-windows-x86_64.zip)
echo "Windows build: $zip"
