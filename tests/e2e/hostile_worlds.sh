#!/usr/bin/env bash
# World folders made to stall or exhaust the game, loaded by vellamor-tool as
# the game loads them: a FIFO or a device as the world or as a texture, and
# names that climb out of data/textures, each come back within a second
# with the message of a missing file; a 10,000-scan JPEG is refused; eight
# case variants of one 1 KB BMP that declares 8192x8192 cost one picture.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"

TRI='1 0 1 0 0
2 0 2 1 0
3 0 3 1 1'
# textured NAME TEXTURE...: a world of one triangle per texture name.
textured() {
  local name=$1
  shift
  { echo "NUMPOLLIES $#"; for texture in "$@"; do printf '%s\n#%s\n' "$TRI" "$texture"; done; } | world "$name"
}

textured fifoworld WALL.BMP
rm fifoworld/data/world.txt && mkfifo fifoworld/data/world.txt
textured zeroworld WALL.BMP
ln -sf /dev/zero zeroworld/data/world.txt
textured fifotexture PIPE.BMP
mkfifo fifotexture/data/textures/PIPE.BMP
textured devicetexture ZERO.BMP
ln -s /dev/zero devicetexture/data/textures/ZERO.BMP
textured climbing ../../../../dev/tty ../world.txt /dev/zero
textured trailing 'WALL.BMP ' 'wall.bmp.'

# NAME|STATUS|stderr, with ';' for a line break
while IFS='|' read -r name status messages; do
  timeout "$HANG_SECONDS" "$TOOL" world "$name" > "$name.out" 2> "$name.err"
  got=$?
  want=$(printf '%s' "$messages" | tr ';' '\n')
  if [ "$got" != "$status" ] || [ "$(cat "$name.err")" != "$want" ]; then
    fail "$name: status $got, stderr: $(cat "$name.err")"
  fi
done <<'CASES'
fifoworld|2|ERROR: Cannot open the world file data/world.txt.
zeroworld|2|ERROR: Cannot open the world file data/world.txt.
fifotexture|0|ERROR: Error loading jpg file.
devicetexture|0|ERROR: Error loading jpg file.
climbing|0|ERROR: Error loading jpg file.;ERROR: Error loading jpg file.;ERROR: Error loading jpg file.
trailing|0|
CASES

# The JPEG of 10,000 empty scans over 8192x8192, 100 KB.
python3 - <<'PY'
import struct
def segment(marker, body):
    return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + bytes(body)
side = 8192
out = b"\xff\xd8" + segment(0xDB, [0] + [1] * 64)
out += segment(0xC2, [8, side >> 8, side & 255, side >> 8, side & 255, 1, 1, 0x11, 0])
out += segment(0xC4, [0x00, 1] + [0] * 15 + [0]) + segment(0xC4, [0x10, 1] + [0] * 15 + [0])
out += segment(0xDA, [1, 1, 0, 0, 0, 0])
out += segment(0xDA, [1, 1, 0, 1, 63, 0]) * 9999
open("scans.jpg", "wb").write(out + b"\xff\xd9")
PY
timeout 20 "$TOOL" decode scans.jpg scans.ppm > /dev/null 2> scans.err
got=$?
[ "$got" = 1 ] && grep -qx 'ERROR: Error loading jpg file.' scans.err || fail "10,000 scans: status $got, $(cat scans.err)"

# One 1 KB RLE8 BMP declaring 8192x8192 under eight names: decoded once.
textured eight BIG.BMP big.bmp Big.bmp bIG.BMP BIg.bmp biG.BMP BiG.bmp bIg.BMP
python3 - <<'PY'
import struct
palette = bytes([0x80, 0x80, 0x80, 0]) * 256
pixels = bytes([0, 1])  # the end of the bitmap
info = struct.pack("<IiiHHIIiiII", 40, 8192, 8192, 1, 8, 1, len(pixels), 0, 0, 0, 0)
offset = 14 + len(info) + len(palette)
head = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
open("eight/data/textures/BIG.BMP", "wb").write(head + info + palette + pixels)
PY
peak=$(python3 - "$TOOL" <<'PY'
import resource, subprocess, sys
done = subprocess.run([sys.argv[1], "world", "eight"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(done.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024)
PY
)
echo "eight names of one 8192x8192 BMP: status and peak MB: $peak"
[ "${peak% *}" = 0 ] && [ "${peak#* }" -lt 1024 ] || fail "eight names: status and peak MB $peak"

finish "hostile worlds"
