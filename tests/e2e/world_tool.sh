#!/usr/bin/env bash
# vellamor-tool world against an independent reading of the world format
# (world_reader.py) on a set of tricky worlds, plus the messages a missing
# texture and an unusable world file give.
# Usage: world_tool.sh SOURCE_DIR BUILD_DIR
set -u
SOURCE_DIR=$1
BUILD_DIR=$2
TOOL="$BUILD_DIR/vellamor-tool"
READER="$SOURCE_DIR/tests/e2e/world_reader.py"
WORK=$(mktemp -d "$BUILD_DIR/world_tool.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Worlds written byte by byte: CR LF, missing final LF, long lines and NULs
# are the point, so no text editor or heredoc gets in the way.
python3 - "$WORK" <<'EOF'
import os, struct, sys
work = sys.argv[1]
tri = b"1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1\n"

def world(name, data):
    os.makedirs(os.path.join(work, name, "data", "textures"))
    with open(os.path.join(work, name, "data", "world.txt"), "wb") as f:
        f.write(data)

world("skipping", b"// intro\n\n/x\nNUMPOLLIES 3\n\n// corner\n-1 2 3 4 5\n/\n6 7 8 9 10\n\n"
      b"11 12 13 14 15\n#A.BMP\n// comment\n" + tri + b"\n#B.BMP\n" + tri + b"   \n")
world("crlf", (b"// intro\n\nNUMPOLLIES 3\n" + tri + b"#WALL.BMP\n\n" + tri + b"#wall.bmp\n"
               + tri + b"#FINISH.BMP").replace(b"\n", b"\r\n"))
world("final_no_lf", b"NUMPOLLIES 2\n" + tri + b"#FINISH.BMP\n" + tri + b"#FINISH.BMP")
world("stray_cr", b"NUMPOLLIES 3\n" + tri + b"#A.BMP\r\r\n" + tri + b"#B\rC.BMP\n"
      + b"1 2 3 4 5\r\n\r\n\r\n6 7 8 9 10\r\r\n11 12 13 14 15\n#A.BMP\r")
world("names", b"NUMPOLLIES 9\n" + tri + b"#a.bmp\n" + tri + b"#A.BMP\n" + tri + b"#a.bmp\n"
      + tri + b"#\n" + tri + b"#MY WALL.BMP\n" + tri + b"#ABCDEFGHIJKLMNOPQRSTUVWXYZ.JPG\n"
      + tri + b"#ABCDEFGHIJKLMNOPQRSxyz\n" + tri + b"#finish.bmp\n" + tri + b"#FINISH.BMP\n")
world("numbers", b"NUMPOLLIES 3\n   \n1.5 -2.25 +3 .5 5.\n7 junk 9\n#T\n"
      b"\t-0 0 -0.0 1e3 2.5E-2 trailing words\n1e10 -1e-10 123456789 0.1 3.14159265358979\n"
      b"9\n#T\n  4 4\n5\n6 6 6 6 6 6 6\nno texture\n")
long_vertex = b"4 4 4 4 4" + b" " * 300 + b"\n"  # two pieces, the second all spaces
world("long_lines", b"NUMPOLLIES 5\n" + b"2 2 2 2 2".ljust(254) + b"\n" + b"1 1 1 1 1".ljust(255)
      + b"\n#T\n" + b"3 3 3 3 3".ljust(253) + b"\n" + long_vertex + b"#U\n"
      + tri + b"#" + b"L" * 254 + b"\n" + tri + b"#" + b"M" * 253 + b"9 9 9 9 9\n"
      + tri[10:] + b"#V\n")
world("texture_line_255", b"NUMPOLLIES 2\n" + tri + b"#" + b"N" * 254 + b"\n" + tri + b"#T\n")
world("comment_as_texture", b"NUMPOLLIES 3\n" + tri + b"// not a texture\n#A.BMP\n" + tri
      + b"\n#B.BMP\n" + tri + b"#C.BMP\n")
world("zero", b"NUMPOLLIES 0\n" + tri + b"#A.BMP\n")
world("trailing", b"NUMPOLLIES 1 and some words\n" + tri + b"#A.BMP\n" + tri + b"#B.BMP\n")
world("huge_count", b"NUMPOLLIES 2000000000\n" + tri + b"#A.BMP\n" + tri + b"#FINISH.BMP\n")
world("beyond_32_bits", b"NUMPOLLIES 99999999999999999999\n" + tri + b"#A.BMP\n")
world("truncated_vertices", b"NUMPOLLIES 5\n" + tri + b"#A.BMP\n" + tri + b"#B.BMP\n1 2 3 4 5\n")
world("truncated_texture", b"NUMPOLLIES 5\n" + tri + b"#A.BMP\n" + tri)
world("nul_bytes", b"NUMPOLLIES 2\n" + tri + b"#AB\0CD.BMP\n1 2\0 3 4 5\n" + tri[10:] + b"#\0\n")
world("no_space_header", b"NUMPOLLIES1\n" + tri + b"#A.BMP\n")
world("byte_order_mark", b"\xef\xbb\xbf// saved by a Windows editor\r\nNUMPOLLIES 1\r\n" + tri + b"#FINISH.BMP")

# Unusable worlds.
world("no_header", b"// nothing but a comment\n" + tri)
world("no_number", b"NUMPOLLIES many\n" + tri)
world("negative", b"NUMPOLLIES -3\n" + tri + b"#A.BMP\n")
os.makedirs(os.path.join(work, "missing", "data"))
os.makedirs(os.path.join(work, "folder", "data", "world.txt"))

# A real 2x2 BMP next to a name that has no file.
bmp = b"BM" + struct.pack("<IHHI", 70, 0, 0, 54) + struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, 16, 0, 0, 0, 0)
bmp += b"\x00\x00\xff\x00\xff\x00\x00\x00" + b"\xff\x00\x00\x10\x20\x30\x00\x00"
world("one_missing", b"NUMPOLLIES 4\n" + tri + b"#WALL.BMP\n" + tri + b"#GONE.BMP\n" + tri
      + b"#GONE.BMP\n" + tri + b"#WALL.BMP\n")
with open(os.path.join(work, "one_missing", "data", "textures", "WALL.BMP"), "wb") as f:
    f.write(bmp)
EOF

# The tool and the reader must agree byte for byte, exit status included.
compare() {
  local dir=$1
  local name
  name=$(basename "$dir")
  "$TOOL" world "$dir" >"$WORK/$name.tool" 2>"$WORK/$name.err"
  local tool_status=$?
  python3 "$READER" "$dir" >"$WORK/$name.reader"
  local reader_status=$?
  if [ "$tool_status" != "$reader_status" ]; then
    fail "$name: tool exit $tool_status, reader exit $reader_status"
    sed 's/^/    /' "$WORK/$name.err"
  fi
  if ! cmp -s "$WORK/$name.tool" "$WORK/$name.reader"; then
    fail "$name: the tool's output differs from the reader's"
    diff "$WORK/$name.reader" "$WORK/$name.tool" | head -20 | sed 's/^/    /'
  fi
}

for dir in "$WORK"/*/; do
  compare "${dir%/}"
done
compare "$SOURCE_DIR/tests/fixtures/worlds/worked_example"

# The reader itself, on the worked example, against values worked out by hand.
expected='triangles 2
finish 0
texture 0 FINISH.BMP
triangle 0 0 3 0 -3 0 1 3 0 3 0 0 -3 0 3 1 0
triangle 1 -1 3 1 -3 0 1 3 1 3 0 0 -3 1 3 1 0'
if [ "$(cat "$WORK/worked_example.tool")" != "$expected" ]; then
  fail "worked_example: unexpected output"
  sed 's/^/    /' "$WORK/worked_example.tool"
fi

# With no texture files, every name costs exactly one message.
for name in names crlf skipping; do
  names=$(grep -c '^texture ' "$WORK/$name.tool")
  boxes=$(grep -c '^ERROR: Error loading jpg file\.$' "$WORK/$name.err")
  [ "$names" = "$boxes" ] || fail "$name: $names names but $boxes missing-texture messages"
done

# A missing texture: one message for it, and the world still loads.
[ "$(grep -c '^ERROR: Error loading jpg file\.$' "$WORK/one_missing.err")" = 1 ] ||
  fail "one_missing: expected exactly one missing-texture message"
grep -q '^Error: ' "$WORK/one_missing.err" && fail "one_missing: the BMP decoder complained"
grep -qx 'triangles 4' "$WORK/one_missing.tool" || fail "one_missing: the world did not load"

# An unusable world: exit 2, nothing on stdout, one message naming the file.
check_unusable() {
  local name=$1 message=$2
  grep -qxF "ERROR: $message" "$WORK/$name.err" || {
    fail "$name: message missing"
    sed 's/^/    /' "$WORK/$name.err"
  }
  [ -s "$WORK/$name.tool" ] && fail "$name: printed a world"
}
check_unusable missing "Cannot open the world file data/world.txt."
check_unusable folder "Cannot open the world file data/world.txt."
check_unusable no_header "The world file data/world.txt has no NUMPOLLIES header."
check_unusable no_number "The world file data/world.txt has a NUMPOLLIES header without a number."
check_unusable negative "The world file data/world.txt declares a negative number of triangles."

"$TOOL" world --help | grep -q '^usage: vellamor-tool world DIR' || fail "world --help"
"$TOOL" world >/dev/null 2>&1
[ $? = 2 ] || fail "world without DIR must exit 2"

if [ "$failures" != 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "world tool: all worlds agree"
