#!/usr/bin/env bash
# vellamor-tool check: a table of broken worlds, each of which must be named
# at the right line with the right file; a clean world and the shipped maze
# (its JPEG textures saved as BMPs) check clean; unreadable worlds give 2.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"

# Lines 1-9: a floor of two triangles under the start, lines 10-13 the
# finish north of it (file x is negated on loading).
FLOOR='NUMPOLLIES 3
2 0 -2 0 0
-2 0 -2 1 0
-2 0 2 1 1
#FLOOR.BMP
2 0 -2 0 0
-2 0 2 1 1
2 0 2 0 1
#FLOOR.BMP'
FINISH_CORNERS='1 0 -3 0 0
-1 0 -3 1 0
-1 0 -2 1 1'

printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world clean

# --- the command line and unreadable worlds
"$TOOL" check --help > help.out 2>&1 && grep -q '^usage: vellamor-tool check DIR' help.out || fail "--help"
"$TOOL" check > /dev/null 2>&1; [ $? -eq 2 ] || fail "no argument is not a usage error"
"$TOOL" check "$WORK/nowhere" > nowhere.out 2> nowhere.err
[ $? -eq 2 ] && [ ! -s nowhere.out ] && grep -q 'cannot read' nowhere.err || fail "a missing folder"
printf 'NUMPOLIES 3\n' | world noheader
"$TOOL" check noheader > noheader.out 2> /dev/null
[ $? -eq 2 ] && grep -q '^world.txt:1: .*NUMPOLLIES' noheader.out || fail "a missing header: $(cat noheader.out)"
printf '// a world\n\nNUMPOLLIES -1\n' | world negative
"$TOOL" check negative > negative.out 2> /dev/null
[ $? -eq 2 ] && grep -q '^world.txt:3: NUMPOLLIES declares a negative' negative.out || fail "a negative count: $(cat negative.out)"

"$TOOL" check clean > clean.out 2> clean.err
[ $? -eq 0 ] && [ ! -s clean.err ] &&
  [ "$(cat clean.out)" = "world.txt: 3 triangles, 2 textures, finish on 1 triangle: no problems found" ] ||
  fail "a clean world: $(cat clean.out clean.err)"

# --- broken worlds
printf '%s\n%s\n#GRASS.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world missing
printf '%s\n%s\n#finish.bmp\n' "$FLOOR" "$FINISH_CORNERS" | world lowercase
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world jpeg
convert "$TEXTURES/FLOOR.BMP" JPEG:jpeg/data/textures/FLOOR.BMP
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world png
convert "$TEXTURES/FLOOR.BMP" PNG:png/data/textures/FLOOR.BMP
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world bmp5
convert "$TEXTURES/FLOOR.BMP" BMP:bmp5/data/textures/FLOOR.BMP
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world empty
: > empty/data/textures/FLOOR.BMP
printf '%s\n%s\n\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world blank
printf '%s\n%s\n\n' "$FLOOR" "$FINISH_CORNERS" | world blanktexture
printf '%s\n%s\n// the finish\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world comment
printf '%s\n%s\n#FINISH_TILE_OF_THE_MAZE.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world longname
cp "$TEXTURES/FINISH.BMP" longname/data/textures/FINISH_TILE_OF_THE_MAZE.BMP
printf '%s\n' "$FLOOR" | sed 's/^NUMPOLLIES 3/NUMPOLLIES 5/' | world fewer
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | sed 's/^NUMPOLLIES 3/NUMPOLLIES 2/' | world more
printf '%s\n1 0 -3 0 0 %0300d\n-1 0 -3 1 0\n-1 0 -2 1 1\n#FINISH.BMP\n' "$FLOOR" 0 | world longline
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | sed '4s/.*/-2 nan 2 1 1/' | world nan
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | sed '8s/.*/2 0 2/' | world short
printf '%s\n' "$FLOOR" | sed 's/^NUMPOLLIES 3/NUMPOLLIES 2/' | world nofinish
printf 'NUMPOLLIES 1\n%s\n#FINISH.BMP\n' "$FINISH_CORNERS" | world nofloor
printf '%s\n1 0 -3 0 0\n-1 0 3 1 0\n-1 0 -2 1 1\n#FINISH.BMP\n' "$FLOOR" | world startonfinish
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | sed '9s/.*/#Floor.bmp/' | world case
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | sed '5d' | world notexture
printf '%s\n%s\n  #FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world indented

# NAME|STATUS|a finding's start|a phrase the same finding holds|lines of findings
# Each list ends in a summary that counts them.
while IFS='|' read -r name status prefix phrase count; do
  "$TOOL" check "$name" > "$name.out" 2> "$name.err"
  got=$?
  found=$(grep -F -- "$prefix" "$name.out" | grep -F -- "$phrase" | grep -c '')
  lines=$(grep -c '^world.txt:[0-9]' "$name.out")
  problems="$count problems found"
  [ "$count" = 1 ] && problems="1 problem found"
  summary=$(tail -n 1 "$name.out")
  if [ "$got" != "$status" ] || [ "$found" != 1 ] || [ "$lines" != "$count" ] ||
     [ "$(wc -l < "$name.out")" != $((count + 1)) ] ||
     [[ "$summary" != "world.txt: "*": $problems" ]]; then
    fail "$name: status $got, $lines finding(s):"
    sed 's/^/    /' "$name.out"
  fi
done <<'EOF'
missing|1|world.txt:13: texture 'GRASS.BMP' is missing from data/textures|"Error loading jpg file."|2
lowercase|1|world.txt:13: texture 'finish.bmp' is found as 'FINISH.BMP'|write it as the file is named, #FINISH.BMP|2
jpeg|1|world.txt:5: texture 'FLOOR.BMP' is a JPEG:|"Unknown DIB file format." each time it loads the world, then loads it|1
png|1|world.txt:5: texture 'FLOOR.BMP' is a PNG image, which the game cannot use|BMP3:FLOOR.BMP|1
bmp5|1|world.txt:5: texture 'FLOOR.BMP' is a BMP with a 124-byte header|40-byte header|1
empty|1|world.txt:5: texture 'FLOOR.BMP' is an empty file|"Failed to open DIB file data/textures/FLOOR.BMP."|1
blank|1|world.txt:13: blank line between triangle 2's corners and its texture line|the game takes it as the texture line|2
blanktexture|1|world.txt:13: blank texture line of triangle 2|the triangle stays untextured|2
comment|1|world.txt:13: comment between triangle 2's corners and its texture line|move the comment above the triangle's first corner|2
longname|1|world.txt:13: texture name 'FINISH_TILE_OF_THE_MAZE.BMP' has 27 characters|looks for 'FINISH_TILE_OF_THE_'|3
fewer|1|world.txt:1: NUMPOLLIES declares 5 triangles but the file holds 2|write NUMPOLLIES 2|2
more|1|world.txt:10: NUMPOLLIES (line 1) declares 2 triangles, and 1 more follows from here|the game ignores this line and everything after it; write NUMPOLLIES 3|2
longline|1|world.txt:10: line is 311 characters long|254 characters at a time|3
nan|1|world.txt:4: corner 3 of triangle 0 '-2 nan 2 1 1' holds a number that is not finite||1
short|1|world.txt:8: corner 3 of triangle 1 '2 0 2' converts only 3 of its 5 numbers||1
nofinish|1|world.txt:1: no triangle wears FINISH.BMP|give the finish tile the texture line #FINISH.BMP|1
nofloor|1|world.txt:1: nothing under the start (0, 0, 0) carries the player|falls forever|1
startonfinish|1|world.txt:13: triangle 2 wears FINISH.BMP and carries the player at the start|the run ends in its first frame|1
case|1|world.txt:9: texture 'Floor.bmp' is found as 'FLOOR.BMP', whose name differs in letter case|the game finds it on Windows and on Linux|1
notexture|1|world.txt:1: NUMPOLLIES declares 3 triangles but the file holds 2||4
indented|1|world.txt:13: texture line of triangle 2 starts with spaces|remove the spaces before the #|2
EOF

# --- what a world folder may hold instead of files: each comes back at once
# with its finding, as the game does, never waiting on a FIFO or a device.
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world fifoworld
rm fifoworld/data/world.txt && mkfifo fifoworld/data/world.txt
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world zeroworld
ln -sf /dev/zero zeroworld/data/world.txt
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | world fifotexture
rm fifotexture/data/textures/FLOOR.BMP && mkfifo fifotexture/data/textures/FLOOR.BMP
printf '%s\n%s\n#../../../../dev/tty\n' "$FLOOR" "$FINISH_CORNERS" | world dotdot
printf '%s\n%s\n#FINISH.BMP\n' "$FLOOR" "$FINISH_CORNERS" | sed '5s/$/. /' | world trailing
# NAME|STATUS|a line of the output or of stderr
while IFS='|' read -r name status line; do
  timeout "$HANG_SECONDS" "$TOOL" check "$name" > "$name.out" 2> "$name.err"
  got=$?
  if [ "$got" != "$status" ] || { [ -n "$line" ] && ! grep -qF -- "$line" "$name.out" "$name.err"; }; then
    fail "$name: status $got:"
    sed 's/^/    /' "$name.out" "$name.err"
  fi
done <<'EOF'
fifoworld|2|cannot read
zeroworld|2|cannot read
fifotexture|1|world.txt:5: texture 'FLOOR.BMP' cannot be read: it is not a regular file
dotdot|1|world.txt:13: texture '../../../../dev/tty' reaches outside data/textures
trailing|0|
EOF

# Further findings the cases above bring.
expect() {
  grep -qF -- "$2" "$1.out" || { fail "$1: no line '$2'"; sed 's/^/    /' "$1.out"; }
}
# The finish's texture line, read as a corner or ignored, leaves no finish.
expect blank "world.txt:1: no triangle wears FINISH.BMP"
expect more "world.txt:1: no triangle wears FINISH.BMP"
expect longname "world.txt:13: texture 'FINISH_TILE_OF_THE_' is missing from data/textures"
expect longline "world.txt:10: corner 2 of triangle 2"
expect notexture "world.txt:5: triangle 0 has no texture line: the game takes this corner line as its texture line"
expect notexture "and triangle 1 is read one line off; add the texture line #NAME after line 4"

# --- the shipped maze, as it will ship: any JPEG texture saved as a BMP
# under its own name, decoded by the game's own decoder first.
mkdir -p shipped
cp -r "$SOURCE_DIR/data" shipped/
jpegs=0
for texture in shipped/data/textures/*; do
  if [ "$(head -c 2 "$texture" | od -An -tx1 | tr -d ' ')" = ffd8 ]; then
    jpegs=$((jpegs + 1))
    "$TOOL" decode "$texture" texture.ppm > /dev/null 2>&1 && convert texture.ppm "BMP3:$texture" \
      || fail "cannot convert $texture"
  fi
done
"$TOOL" check shipped > shipped.out 2> shipped.err
[ $? -eq 0 ] && [ "$(wc -l < shipped.out)" = 1 ] && grep -q ': no problems found$' shipped.out &&
  [ ! -s shipped.err ] \
  || fail "the shipped maze with BMP textures: $(cat shipped.out shipped.err)"

# The committed data: nothing but one JPEG finding per JPEG texture.
"$TOOL" check "$SOURCE_DIR" > committed.out 2> /dev/null
status=$?
others=$(grep '^world.txt:[0-9]' committed.out | grep -vc "is a JPEG: the game shows \"Unknown DIB file format.\" each time")
found=$(grep -c "is a JPEG:" committed.out)
if [ "$others" != 0 ] || [ "$found" != "$jpegs" ] || { [ "$jpegs" = 0 ] && [ $status != 0 ]; } ||
   { [ "$jpegs" != 0 ] && [ $status != 1 ]; }; then
  fail "the committed maze ($jpegs JPEG textures), status $status: $(cat committed.out)"
fi

finish "check tool"
