# Writes the hostile pictures of the from-image tables into the current
# folder, made here byte by byte so no binary fixture is committed. Each is
# named after its row in lib/hostile_pictures.sh.
import struct
import zlib

def chunk(kind, data, crc=None):
    if crc is None:
        crc = zlib.crc32(kind + data)
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', crc & 0xffffffff)

def png(width, height, depth, colour, idats, extra=b'', wrong_crc=False):
    def c(kind, data):
        return chunk(kind, data, (zlib.crc32(kind + data) ^ 1) if wrong_crc else None)
    ihdr = struct.pack('>IIBBBBB', width, height, depth, colour, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + c(b'IHDR', ihdr) + extra +
            b''.join(c(b'IDAT', d) for d in idats) + c(b'IEND', b''))

# A small good drawing: wall around, the start, a floor, the finish.
ROWS = ['#####',
        '#S.F#',
        '#####']
PAINT = {'#': (0, 0, 0), '.': (255, 255, 255), 'S': (0, 255, 0), 'F': (255, 0, 0)}
W, H = len(ROWS[0]), len(ROWS)

def rgb_rows(alpha=None):
    raw = b''
    for y, row in enumerate(ROWS):
        raw += b'\0'
        for x, p in enumerate(row):
            raw += bytes(PAINT[p])
            if alpha is not None:
                raw += bytes([alpha(x, y)])
    return raw

def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)

good = zlib.compress(rgb_rows())
write('good.png', png(W, H, 8, 2, [good]))
# The format allows an IDAT of no bytes anywhere in the sequence.
write('empty_first_idat.png', png(W, H, 8, 2, [b'', good]))
write('wrong_crcs.png', png(W, H, 8, 2, [good], wrong_crc=True))
# Only an ancillary chunk's CRC wrong: damage all the same.
write('wrong_text_crc.png', png(W, H, 8, 2, [good], extra=chunk(b'tEXt', b'a\0b', 0)))
bad_adler = good[:-4] + bytes(b ^ 0xff for b in good[-4:])
write('wrong_adler.png', png(W, H, 8, 2, [bad_adler]))
write('short_data.png', png(W, H, 8, 2, [good[:len(good) // 2]]))
write('transparent.png', png(W, H, 8, 6, [zlib.compress(rgb_rows(lambda x, y: 0 if (x, y) == (2, 1) else 255))]))
# Palette transparency through tRNS: the floor colour is see-through.
palette = [(0, 0, 0), (255, 255, 255), (0, 255, 0), (255, 0, 0)]
index = {'#': 0, '.': 1, 'S': 2, 'F': 3}
indexed = b''.join(b'\0' + bytes(index[p] for p in row) for row in ROWS)
write('transparent_palette.png', png(W, H, 8, 3, [zlib.compress(indexed)],
                                     extra=chunk(b'PLTE', b''.join(bytes(c) for c in palette)) +
                                     chunk(b'tRNS', b'\xff\x80')))
write('sixteen_bit_grey.png', png(W, H, 16, 0, [zlib.compress(b''.join(
    b'\0' + b''.join(b'\xff\xff' if p == '.' else b'\0\0' for p in row) for row in ROWS))]))

# The bombs: 26000x26000 1-bit grey whose data is real (82 KB of zlib for
# 2.2 GB of pixels), and 16384x16384 RGBA 16-bit in 69 bytes.
side = 26000
row = b'\0' * (1 + (side + 7) // 8)
packer = zlib.compressobj(9)
data = b''.join(packer.compress(row) for _ in range(side)) + packer.flush()
write('bomb_grey_1bit.png', png(side, side, 1, 0, [data]))
tiny = png(16384, 16384, 16, 6, [zlib.compress(bytes(4))])
assert len(tiny) == 69
write('bomb_rgba_16bit.png', tiny)
write('too_large.png', png(65, 3, 8, 2, [zlib.compress((b'\0' + b'\xff' * 65 * 3) * 3)]))

# BMPs: 24 bits a pixel, bottom row first, with a header of 40, 108 or 124
# bytes (the last two as paint programs write them).
def bmp(header_size, bits=24, compression=0, alpha=None, masks=(0, 0, 0, 0)):
    stride = (W * bits // 8 + 3) // 4 * 4
    pixels = b''
    for y in reversed(range(H)):
        line = b''
        for x, p in enumerate(ROWS[y]):
            r, g, b = PAINT[p]
            line += bytes([b, g, r]) + (bytes([alpha(x, y) if alpha else 255]) if bits == 32 else b'')
        pixels += line + b'\0' * (stride - len(line))
    info = struct.pack('<IiiHHIIiiII', header_size, W, H, 1, bits, compression, len(pixels), 2835, 2835, 0, 0)
    if header_size > 40:
        info += struct.pack('<IIII', *masks) + b'BGRs' + b'\0' * (header_size - 40 - 20)
    assert len(info) == header_size
    offset = 14 + len(info)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + pixels

write('v3_header.bmp', bmp(40))
write('v4_header.bmp', bmp(108))
write('v5_header.bmp', bmp(124))
argb = (0xff0000, 0xff00, 0xff, 0xff000000)
write('v5_bitfields.bmp', bmp(124, 32, 3, masks=argb))
write('v5_transparent.bmp', bmp(124, 32, 3, alpha=lambda x, y: 0 if (x, y) == (1, 1) else 255, masks=argb))
write('v5_odd_masks.bmp', bmp(124, 32, 3, masks=(0xff, 0xff00, 0xff0000, 0)))

# 1 KB of RLE8 declaring 8192x8192: runs of 255 pixels, then the end mark.
runs = b'\xff\x00' * 500 + b'\x00\x01'
info = struct.pack('<IiiHHIIiiII', 40, 8192, 8192, 1, 8, 1, len(runs), 0, 0, 2, 0)
table = b'\0\0\0\0\xff\xff\xff\0'
write('bomb_rle8.bmp', b'BM' + struct.pack('<IHHI', 14 + 40 + 8 + len(runs), 0, 0, 14 + 40 + 8) +
      info + table + runs)
