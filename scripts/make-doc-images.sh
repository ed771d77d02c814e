#!/usr/bin/env bash
# Makes the README's pictures from the shipped data with vellamor-tool, so
# they are the same on every machine and need no display:
#   docs/screenshot.png  the game's view at the start (shot)
#   docs/map.png         the maze from above with the route to the finish (map)
#   docs/random-maze.png a maze from vellamor-tool maze --seed 7, with its route
#   docs/maze-picture-large.png and docs/maze-picture-map.png
#                        the from-image example drawing, enlarged, and its world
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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/vellamor-tool maze "$work/seven" --seed 7 >/dev/null
build/vellamor-tool map "$work/seven" docs/random-maze.png --route "$work/seven/route.replay"
build/vellamor-tool from-image docs/maze-picture.png "$work/picture" >/dev/null
build/vellamor-tool map "$work/picture" docs/maze-picture-map.png --route "$work/picture/route.replay"
# Each pixel of the drawing as a block of 16, so it shows beside its map.
python3 - docs/maze-picture.png docs/maze-picture-large.png <<'PY'
import sys, zlib, struct
data = open(sys.argv[1], 'rb').read()
w, h = struct.unpack('>II', data[16:24])
idat, at = b'', 8
while at < len(data):
    n, kind = struct.unpack('>I4s', data[at:at + 8])
    if kind == b'IDAT': idat += data[at + 8:at + 8 + n]
    at += 12 + n
raw = zlib.decompress(idat)  # 8-bit RGB rows, filter 0, as the example is written
rows = [raw[y * (3 * w + 1) + 1:(y + 1) * (3 * w + 1)] for y in range(h)]
big = b''.join(b'\0' + b''.join(r[3 * x:3 * x + 3] * 16 for x in range(w)) for r in rows for _ in range(16))
chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16 * w, 16 * h, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(big, 9)) + chunk(b'IEND', b''))
PY
echo "wrote docs/screenshot.png, docs/map.png, docs/random-maze.png and the from-image pictures"
