#!/usr/bin/env bash
# The tool's readers against hostile inputs: every picture from-image is
# given and every key script replay, map --route and shot --script read ends,
# without hanging, under a 512 MB address-space limit, with its exit status and
# message, never an abort.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"
source "$SOURCE_DIR/tests/e2e/lib/hostile_pictures.sh"

make_hostile_pictures
# What a paint program writes: ImageMagick's BMP (the 124-byte header) and
# PNGs of 16 bits, a palette and grey and alpha, from the good drawing.
convert good.png BMP:magick.bmp
convert good.png PNG48:magick48.png
convert good.png PNG8:magick8.png
convert good.png -alpha on PNG32:magick32.png
rows="$HOSTILE_PICTURES
magick.bmp|0|magick.bmp: 5x3 pixels, 14 triangles
magick48.png|0|magick48.png: 5x3 pixels, 14 triangles
magick8.png|0|magick8.png: 5x3 pixels, 14 triangles
magick32.png|0|magick32.png: 5x3 pixels, 14 triangles"
while IFS='|' read -r file want words; do
  rm -rf out
  run_hostile_row "from-image $file" "$want" "$words" "$TOOL" from-image "$file" out
done <<< "$rows"

# Key scripts: the same reader for all three commands.
"$TOOL" from-image good.png room > /dev/null || fail "from-image good.png"
mkdir -p folder.script
mkfifo fifo.script
ln -s /dev/zero zero.script
truncate -s $((4 * 1024 * 1024 + 1)) sparse.script
printf '10 UP 0 0\n5 JUMP 0 0\n' > badkey.script
printf '10 UP 0 0\n' > good.script
scripts='folder.script|2|cannot read folder.script: it is a folder, not a file
fifo.script|2|cannot read fifo.script: it is not a regular file (a FIFO or a device)
zero.script|2|cannot read zero.script: it is not a regular file (a FIFO or a device)
sparse.script|2|cannot read sparse.script: it is larger than 4194304 bytes
missing.script|2|cannot read missing.script:
badkey.script|2|badkey.script:2: unknown key '"'JUMP'"
while IFS='|' read -r file want words; do
  run_hostile_row "replay $file" "$want" "vellamor-tool replay: $words" "$TOOL" replay room "$file"
  run_hostile_row "map --route $file" "$want" "vellamor-tool map: $words" \
    "$TOOL" map room map.png --route "$file"
  run_hostile_row "shot --script $file" "$want" "vellamor-tool shot: $words" \
    "$TOOL" shot room shot.png --script "$file"
done <<< "$scripts"
# The good script plays, so the rows above fail for their file alone.
run_hostile_row "replay good.script" 0 "" "$TOOL" replay room good.script

finish "hostile inputs"
