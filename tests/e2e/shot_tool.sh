#!/usr/bin/env bash
# vellamor-tool shot without any display: its options and errors, the size
# of its pictures, and a script that walks changes the view the way walking
# does (the wall ahead grows). The match with the real game's frame is
# play_matches_shot.sh.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"
unset DISPLAY WAYLAND_DISPLAY

world room <<'EOF'
NUMPOLLIES 4
3 0 -3 0 0
-3 0 -3 3 0
-3 0 3 3 3
#FLOOR.BMP
3 0 -3 0 0
-3 0 3 3 3
3 0 3 0 3
#FLOOR.BMP
1 0 -2 0 0
-1 0 -2 1 0
-1 1 -2 1 1
#WALL.BMP
1 0 -2 0 0
-1 1 -2 1 1
1 1 -2 0 1
#WALL.BMP
EOF

"$TOOL" shot --help > help.out 2>&1 && grep -q '^usage: vellamor-tool shot DIR OUT.png' help.out || fail "--help"
"$TOOL" shot room > /dev/null 2>&1; [ $? -eq 2 ] || fail "one argument is not a usage error"
for size in 0x10 10x 10 x10 5000x10 10x-3 axb; do
  "$TOOL" shot room bad.png --size "$size" > /dev/null 2>&1
  [ $? -eq 2 ] && [ ! -e bad.png ] || fail "--size $size is not refused"
done
"$TOOL" shot room bad.png --script missing.script > /dev/null 2>&1
[ $? -eq 2 ] && [ ! -e bad.png ] || fail "a missing script is not refused"
"$TOOL" shot "$WORK/nowhere" bad.png > /dev/null 2>&1
[ $? -eq 2 ] && [ ! -e bad.png ] || fail "a missing world is not refused"

"$TOOL" shot room start.png > start.out 2> start.err || fail "shot failed: $(cat start.err)"
[ "$(identify -format '%wx%h' start.png)" = 1024x768 ] || fail "the default picture is not 1024x768"
"$TOOL" shot room small.png --size 320x200 || fail "--size 320x200 failed"
[ "$(identify -format '%wx%h' small.png)" = 320x200 ] || fail "--size 320x200 gave $(identify -format '%wx%h' small.png)"

# wall_rows FILE: how many rows of the middle column show the wall (reddish).
wall_rows() {
  convert "$1" -crop "1x$(identify -format '%h' "$1")+$(($(identify -format '%w' "$1") / 2))+0" \
    +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { r = $3 + 0; g = $4 + 0; if (r > g + 40) n++ } END { print n + 0 }'
}
printf '30 UP 0 0\n20 - 0 0\n' > walk.script
"$TOOL" shot room walked.png --script walk.script || fail "shot --script failed"
before=$(wall_rows start.png)
after=$(wall_rows walked.png)
echo "wall rows in the middle column: $before at the start, $after after walking"
[ "$before" -gt 50 ] && [ "$after" -gt $((before + 50)) ] || fail "walking did not bring the wall closer"

finish "shot tool"
