#!/usr/bin/env bash
# Makes the small picture seeds in fuzz/seeds/ (kept in the repository; run
# again only to change them): one file of each kind the decoders meet, made
# by ImageMagick, plus hand-patched variants it cannot write.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bmp="$here/seeds/bmp"
jpeg="$here/seeds/jpeg"
rm -rf "$bmp" "$jpeg"
mkdir -p "$bmp" "$jpeg"
src=$(mktemp -d)
trap 'rm -rf "$src"' EXIT
convert -size 13x7 gradient:red-blue -swirl 90 "$src/picture.png"

# BMPs: written here byte by byte, so each depth, compression and header is
# exactly what it says: 1, 4, 8, 16 (5-5-5), 24 and 32 bits, RLE8 and RLE4
# with every escape, the 12-byte header, a top-down file, a packed DIB
# without file header, and the 124-byte header ImageMagick writes by default.
python3 - "$bmp" <<'PY'
import struct, sys
out = sys.argv[1]
W, H = 5, 3

def info(bits, compression=0, height=H, colours=0, size=0):
    return struct.pack('<IiiHHIIiiII', 40, W, height, 1, bits, compression, size, 2835, 2835, colours, 0)

def palette(n):
    return b''.join(struct.pack('<BBBB', (i * 40) & 255, (i * 90) & 255, (255 - i * 20) & 255, 0) for i in range(n))

def rows(bits):
    stride = (W * bits + 31) // 32 * 4
    data = b''
    for y in range(H):
        row = bytearray(stride)
        for x in range(W):
            v = (x + y * W) % (1 << min(bits, 8))
            if bits == 1: row[x // 8] |= (v & 1) << (7 - x % 8)
            elif bits == 4: row[x // 2] |= v << (4 * (1 - x % 2))
            elif bits == 8: row[x] = v
            elif bits == 16: struct.pack_into('<H', row, 2 * x, (x * 6) << 10 | (y * 9) << 5 | 17)
            else:
                for c in range(bits // 8): row[x * bits // 8 + c] = (x * 50 + y * 70 + c * 30) & 255
        data += bytes(row)
    return data

def write(name, dib, file_header=True, pixel_offset=None):
    if file_header:
        offset = 14 + (pixel_offset if pixel_offset is not None else 0)
        data = b'BM' + struct.pack('<IHHI', 14 + len(dib), 0, 0, offset) + dib
    else:
        data = dib
    open(f'{out}/{name}', 'wb').write(data)

def plain(name, bits, colours=0, height=H, file_header=True):
    head = info(bits, height=height, colours=colours) + palette(colours)
    write(name, head + rows(bits), file_header, len(head))

plain('mono.bmp', 1, 2)
plain('pal4.bmp', 4, 16)
plain('pal8.bmp', 8, 20)
plain('rgb555.bmp', 16)
plain('rgb24.bmp', 24)
plain('rgb32.bmp', 32)
plain('topdown.bmp', 24, height=-H)
plain('packed-dib.bmp', 8, 20, file_header=False)

# RLE8: a run, an absolute run of 3 (padded), end of line, a delta, end.
rle8 = bytes([2, 1, 0, 3, 4, 5, 6, 0, 0, 0, 1, 5, 7, 0, 2, 1, 0, 0, 3, 9, 0, 1])
head = info(8, 1, colours=10, size=len(rle8)) + palette(10)
write('rle8.bmp', head + rle8, True, len(head))
# RLE4: two-colour runs, an absolute run of 4 nibbles, end of line, end.
rle4 = bytes([3, 0x12, 0, 4, 0x34, 0x56, 0, 0, 5, 0x78, 0, 0, 0, 2, 1, 0, 2, 0xAB, 0, 1])
head = info(4, 2, colours=16, size=len(rle4)) + palette(16)
write('rle4.bmp', head + rle4, True, len(head))

# The 12-byte header with its full palette of three-byte entries.
core = struct.pack('<IHHHH', 12, W, H, 1, 8) + b''.join(bytes([i, 255 - i, i * 3 & 255]) for i in range(256))
write('os2.bmp', core + rows(8), True, len(core))

# 124-byte header, as ImageMagick writes by default: refused.
v5 = struct.pack('<IiiHHIIiiII', 124, W, H, 1, 24, 0, 0, 2835, 2835, 0, 0) + bytes(124 - 40)
write('v5header.bmp', v5 + rows(24), True, len(v5))
PY

# JPEGs: colour at two samplings, greyscale, progressive, restart markers,
# CMYK (Adobe marker), and a BMP the loader must refuse.
convert "$src/picture.png" -quality 80 -sampling-factor 2x2 "$jpeg/colour420.jpg"
convert "$src/picture.png" -quality 95 -sampling-factor 1x1 "$jpeg/colour444.jpg"
convert "$src/picture.png" -colorspace Gray "$jpeg/grey.jpg"
convert "$src/picture.png" -interlace JPEG "$jpeg/progressive.jpg"
convert "$src/picture.png" -define jpeg:restart-interval=1 "$jpeg/restarts.jpg"
convert "$src/picture.png" -colorspace CMYK "$jpeg/cmyk.jpg"
cp "$bmp/rgb24.bmp" "$jpeg/not-a-jpeg.bmp"
