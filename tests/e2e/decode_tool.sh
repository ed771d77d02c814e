#!/usr/bin/env bash
# vellamor-tool decode on real files: hand-written BMPs, BMPs and JPEGs that
# ImageMagick writes (compared with ImageMagick's own reading of them), and
# the files the game cannot read, with the messages and exit codes the game
# itself would give.
# Usage: decode_tool.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
build=${2:?usage: decode_tool.sh SOURCE_DIR BUILD_DIR}
tool="$build/vellamor-tool"
convert=/usr/bin/convert
compare=/usr/bin/compare
work=$(mktemp -d "${TMPDIR:-/tmp}/decode_tool.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export VELLAMOR_HEADLESS=1

passed=0
failed=0
check() {  # check NAME EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
  fi
}
check_same_file() {  # check_same_file NAME EXPECTED_FILE ACTUAL_FILE
  if cmp -s "$2" "$3"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL $1: $3 differs from $2"; fi
}
hex() { xxd -r -p > "$1"; }  # hex FILE < hex digits

# decode FILE: runs the tool, leaving out.ppm, $out, $err and $rc.
decode() {
  rm -f out.ppm
  "$tool" decode "$1" out.ppm > stdout.txt 2> stderr.txt
  rc=$?
  out=$(cat stdout.txt)
  err=$(cat stderr.txt)
}

ppm() { printf 'P6\n%s %s\n255\n' "$1" "$2"; echo -n "$3" | xxd -r -p; }

# --- hand-written BMPs ------------------------------------------------------
# 2x2, 24 bits, rows padded to 8 bytes; bottom row (1,2,3)(4,5,6) in blue-green-red.
info24='28000000 02000000 %s 0100 1800 00000000 10000000 130b0000 130b0000 00000000 00000000'
printf "424d46000000 00000000 36000000 $info24 010203040506 0000 0708090a0b0c 0000" 02000000 | hex bottom_up.bmp
printf "424d46000000 00000000 36000000 $info24 0708090a0b0c 0000 010203040506 0000" feffffff | hex top_down.bmp
ppm 2 2 '0908070c0b0a 030201060504' > expected_2x2.ppm
for f in bottom_up.bmp top_down.bmp; do
  decode "$f"
  check "$f exit" 0 "$rc"
  check "$f stdout" "bmp 2x2" "$out"
  check "$f stderr" "" "$err"
  check_same_file "$f picture" expected_2x2.ppm out.ppm
done

# A packed DIB (no file header) with a two-colour table in a 3x1 8-bit picture.
hex packed.dib <<< '28000000 03000000 01000000 0100 0800 00000000 04000000 00000000 00000000 02000000 00000000
                    30201000 60504000 01000100'
decode packed.dib
check "packed DIB stdout" "bmp 3x1" "$out"
ppm 3 1 '405060 102030 405060' > expected_packed.ppm
check_same_file "packed DIB picture" expected_packed.ppm out.ppm

# 3x2 RLE4 with an absolute run, end of line, delta, a run and end of bitmap;
# colour i of the table is (255 - 16i, 16i, i), and the skipped pixel keeps colour 0.
table=$(for i in $(seq 0 15); do printf '%02x%02x%02x00' "$i" $((16 * i)) $((255 - 16 * i)); done)
hex rle4.bmp <<< "424d84000000 00000000 76000000 28000000 03000000 02000000 0100 0400 02000000 0e000000
                  00000000 00000000 10000000 00000000 $table
                  0003 1230 0000 0002 0100 0245 0001"
decode rle4.bmp
check "RLE4 stdout" "bmp 3x2" "$out"
ppm 3 2 'ff0000 bf4004 af5005 ef1001 df2002 cf3003' > expected_rle4.ppm
check_same_file "RLE4 picture" expected_rle4.ppm out.ppm

# --- what ImageMagick writes, read as ImageMagick reads it ------------------
"$convert" -seed 3 -size 13x9 plasma:fractal source.ppm
kinds=(
  "BMP3:true24.bmp -type TrueColor"
  "BMP3:palette_rle8.bmp -type Palette"
  "BMP3:palette8.bmp -type Palette -compress None"
  "BMP3:colours16.bmp -colors 16"
  "BMP3:bilevel.bmp -type Bilevel"
  "BMP2:os2_palette.bmp -type Palette"
  "BMP2:os2_true24.bmp -type TrueColor"
)
for kind in "${kinds[@]}"; do
  read -r target options <<< "$kind"
  file=${target#*:}
  # shellcheck disable=SC2086
  "$convert" source.ppm $options "$target"
  "$convert" "$file" -type TrueColor -depth 8 "PPM:ref_$file.ppm"
  decode "$file"
  check "$file exit" 0 "$rc"
  check "$file stdout" "bmp 13x9" "$out"
  check "$file stderr" "" "$err"
  check_same_file "$file picture" "ref_$file.ppm" out.ppm
done

# --- JPEGs: the BMP decoder's message first, then the JPEG path -------------
"$convert" source.ppm -quality 90 JPG:PHOTO.BMP
"$convert" source.ppm -colorspace Gray -quality 90 grey.jpg
for file in PHOTO.BMP grey.jpg; do
  "$convert" "$file" -type TrueColor -depth 8 "PPM:ref_$file.ppm"
  decode "$file"
  check "$file exit" 0 "$rc"
  check "$file stdout" "jpeg 13x9" "$out"
  check "$file stderr" "Error: Unknown DIB file format." "$err"
  check_same_file "$file picture" "ref_$file.ppm" out.ppm
done

# CMYK: our own conversion, close to ImageMagick's.
"$convert" source.ppm -colorspace CMYK -quality 95 cmyk.jpg
"$convert" cmyk.jpg -colorspace sRGB -type TrueColor -depth 8 PPM:ref_cmyk.ppm
decode cmyk.jpg
check "cmyk.jpg exit" 0 "$rc"
check "cmyk.jpg stdout" "jpeg 13x9" "$out"
differing=$("$compare" -metric AE -fuzz 2% out.ppm ref_cmyk.ppm null: 2>&1)
check "cmyk.jpg pixels off by more than 2%" 0 "$differing"

# --- files without a picture -------------------------------------------------
"$convert" source.ppm picture.png
head -c 60 true24.bmp > cut.bmp
: > empty.bmp
mkdir folder
cases=(
  "picture.png|Error: Unknown DIB file format.
Not a JPEG file: starts with 0x89 0x50
ERROR: Error loading jpg file."
  "cut.bmp|Error: Image file conversion error.
Not a JPEG file: starts with 0x42 0x4d
ERROR: Error loading jpg file."
  "empty.bmp|Error: Failed to open DIB file empty.bmp.

Empty input file
ERROR: Error loading jpg file."
  "missing.jpg|ERROR: Error loading jpg file."
  "folder|ERROR: Error loading jpg file."
)
for entry in "${cases[@]}"; do
  file=${entry%%|*}
  decode "$file"
  check "$file exit" 1 "$rc"
  check "$file stdout" "" "$out"
  check "$file stderr" "${entry#*|}" "$err"
  check "$file leaves no picture" "" "$(ls out.ppm 2> /dev/null)"
done

# --- the command line ----------------------------------------------------------
"$tool" decode --help > help.txt 2>&1
check "--help exit" 0 "$?"
check "--help usage" "usage: vellamor-tool decode FILE OUT.ppm" "$(head -n 1 help.txt)"
"$tool" decode only_one_argument > /dev/null 2>&1
check "missing argument exit" 2 "$?"
"$tool" decode bottom_up.bmp no_such_folder/out.ppm > stdout.txt 2> stderr.txt
check "unwritable output exit" 2 "$?"
check "unwritable output stderr" "vellamor-tool decode: cannot write no_such_folder/out.ppm" "$(cat stderr.txt)"

echo "decode_tool: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
