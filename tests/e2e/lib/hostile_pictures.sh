# The table of hostile pictures for from-image, shared by the Linux run
# (hostile_inputs.sh) and the Windows tool's under Wine
# (wine_hostile_pictures.sh). Sourced; the caller defines fail().

HOSTILE_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# make_hostile_pictures: writes every picture of the table into the current
# folder (python3 of Debian for zlib and struct), plus the files that are
# no pictures at all.
make_hostile_pictures() {
  /usr/bin/python3 "$HOSTILE_LIB/hostile_pictures.py" || fail "cannot make the pictures"
  mkdir -p folder.png
  rm -f fifo.png zero.png sparse.png huge.png
  mkfifo fifo.png
  ln -s /dev/zero zero.png
  # One byte over the 16 MiB bound, and no disk spent on it.
  truncate -s $((16 * 1024 * 1024 + 1)) sparse.png
  # Past what a 32-bit file offset holds, as Windows' ftell has.
  truncate -s 3G huge.png
  printf 'not a picture' > text.png
}

# FILE|EXIT|the message's words (stderr, or stdout for exit 0)
HOSTILE_PICTURES='folder.png|2|cannot read folder.png: it is a folder, not a file
fifo.png|2|cannot read fifo.png: it is not a regular file (a FIFO or a device)
zero.png|2|cannot read zero.png: it is not a regular file (a FIFO or a device)
sparse.png|2|cannot read sparse.png: it is larger than 16777216 bytes
huge.png|2|cannot read huge.png: it is larger than 16777216 bytes
missing.png|2|cannot read missing.png:
text.png|2|text.png is not a PNG or BMP picture the tool reads
bomb_grey_1bit.png|1|bomb_grey_1bit.png: the picture is 26000x26000 pixels; at most 64x64 are taken
bomb_rgba_16bit.png|1|bomb_rgba_16bit.png: the picture is 16384x16384 pixels; at most 64x64 are taken
bomb_rle8.bmp|1|bomb_rle8.bmp: the picture is 8192x8192 pixels; at most 64x64 are taken
too_large.png|1|too_large.png: the picture is 65x3 pixels; at most 64x64 are taken
wrong_crcs.png|2|wrong_crcs.png is a damaged PNG: IHDR: CRC error
wrong_text_crc.png|2|wrong_text_crc.png is a damaged PNG: tEXt: CRC error
wrong_adler.png|2|wrong_adler.png is a damaged PNG: IDAT: incorrect data check
short_data.png|2|short_data.png is a damaged PNG: Not enough image data
transparent.png|1|transparent.png: pixel (2, 1) is not opaque (alpha 0 of 255)
transparent_palette.png|1|transparent_palette.png: pixel (2, 1) is not opaque (alpha 128 of 255)
v5_transparent.bmp|1|v5_transparent.bmp: pixel (1, 1) is not opaque (alpha 0 of 255)
v5_odd_masks.bmp|2|v5_odd_masks.bmp is not a BMP picture the tool reads (colour masks other than 8-8-8 or 5-5-5)
good.png|0|good.png: 5x3 pixels, 14 triangles
empty_first_idat.png|0|empty_first_idat.png: 5x3 pixels, 14 triangles
sixteen_bit_grey.png|1|sixteen_bit_grey.png: no green pixel
v3_header.bmp|0|v3_header.bmp: 5x3 pixels, 14 triangles
v4_header.bmp|0|v4_header.bmp: 5x3 pixels, 14 triangles
v5_header.bmp|0|v5_header.bmp: 5x3 pixels, 14 triangles
v5_bitfields.bmp|0|v5_bitfields.bmp: 5x3 pixels, 14 triangles'

# The memory limit of each run (prlimit's option); a row that has not ended
# within the hang guard fails (timeout's 124) instead of holding the suite.
# The memory limit, not the guard, is what stops a picture bomb. 512 MB of
# address space; Wine reserves more than that for itself
# before the program starts, so its runs set the same bound on the memory a
# program can write to instead (HOSTILE_LIMIT=--data=...).
HOSTILE_LIMIT=${HOSTILE_LIMIT:---as=536870912}

# run_hostile_row WHAT EXIT WORDS COMMAND...: runs COMMAND under the memory
# limit and the guard; its exit status must be EXIT and its message hold WORDS.
run_hostile_row() {
  local what=$1 want=$2 words=$3
  shift 3
  timeout -k 1 "$HANG_SECONDS" prlimit "$HOSTILE_LIMIT" "$@" > row.out 2> row.err
  local status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    fail "$what: still running after ${HANG_SECONDS}s"
  elif [ "$status" -ne "$want" ]; then
    fail "$what: exit $status, not $want: $(head -c 300 row.err)"
  elif ! grep -qF -- "$words" row.out row.err; then
    fail "$what: no '$words' in: $(head -c 300 row.err; head -c 300 row.out)"
  fi
}
