#!/usr/bin/env python3
"""A second, independent reading of a world folder's data/world.txt.

Prints what `vellamor-tool world DIR` must print for it, taken straight from
the file format, so the tool and the game's loader are checked against
something that shares no code with them. Texture files are not opened: the
registry holds every name in order of first mention whether or not its picture
loads. Exit status 2, with nothing printed, when the world cannot be used.
"""
import re
import struct
import sys

INT32_MIN, INT32_MAX = -(2 ** 31), 2 ** 31 - 1
WHITESPACE = b" \t\n\v\f\r"
NUMBER = re.compile(rb"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?")


class Lines:
    """C text-mode reading: CR LF becomes LF, then fgets-sized pieces."""

    def __init__(self, data):
        self.data = data.replace(b"\r\n", b"\n")
        self.pos = 0

    def fgets(self, size):
        if self.pos >= len(self.data):
            return None
        end = min(self.pos + size - 1, len(self.data))
        newline = self.data.find(b"\n", self.pos, end)
        if newline >= 0:
            end = newline + 1
        piece = self.data[self.pos:end]
        self.pos = end
        return piece

    def data_line(self):
        while True:
            piece = self.fgets(255)
            if piece is None:
                return b""
            if piece[:1] not in (b"/", b"\n"):
                return piece


def c_string(raw):
    return raw.split(b"\0", 1)[0]


def to_float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def scan_floats(line, values):
    """sscanf(line, "%f %f %f %f %f"): converts a prefix, the rest keep theirs."""
    text = c_string(line)
    pos = 0
    for i in range(5):
        while pos < len(text) and text[pos:pos + 1] in (b" ", b"\t", b"\n", b"\v", b"\f", b"\r"):
            pos += 1
        match = NUMBER.match(text, pos)
        if not match:
            return
        values[i] = to_float32(float(match.group(0)))
        pos = match.end()


def header_count(line):
    """None when there is no header, "nonumber" when it has no number."""
    text = c_string(line)
    if not text.startswith(b"NUMPOLLIES"):
        return None
    rest = text[len(b"NUMPOLLIES"):].lstrip(WHITESPACE)
    match = re.match(rb"[+-]?\d+", rest)
    if not match:
        return "nonumber"
    return max(INT32_MIN, min(INT32_MAX, int(match.group(0))))


def read_world(data):
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    lines = Lines(data)
    count = header_count(lines.data_line())
    if count is None or count == "nonumber" or count < 0:
        return None
    values = [0.0] * 5
    names = []
    triangles = []
    while len(triangles) < count:
        corners = []
        for _ in range(3):
            scan_floats(lines.data_line(), values)
            x, y, z, u, v = values
            corners.append((-x, y, z, u, v))
        texture_line = lines.fgets(256)
        if texture_line is None:
            break
        texture = -1
        if texture_line[:1] == b"#":
            text = c_string(texture_line)
            # Only the line end goes: LF, or the CR that ends the file.
            if text[-1:] in (b"\n", b"\r"):
                text = text[:-1]
            name = text[1:][:19]
            if name not in names:
                names.append(name)
            texture = names.index(name)
        triangles.append((texture, corners))
    finish = names.index(b"FINISH.BMP") if b"FINISH.BMP" in names else len(names)
    return triangles, names, finish


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: world_reader.py DIR\n")
        return 2
    try:
        with open(sys.argv[1] + "/data/world.txt", "rb") as world_file:
            data = world_file.read()
    except OSError:
        return 2
    world = read_world(data)
    if world is None:
        return 2
    triangles, names, finish = world
    out = sys.stdout.buffer
    out.write(b"triangles %d\nfinish %d\n" % (len(triangles), finish))
    for position, name in enumerate(names):
        out.write(b"texture %d %s\n" % (position, name if name else b'""'))
    for index, (texture, corners) in enumerate(triangles):
        numbers = " ".join("%.9g" % value for corner in corners for value in corner)
        out.write(b"triangle %d %d %s\n" % (index, texture, numbers.encode()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
