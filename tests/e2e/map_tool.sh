#!/usr/bin/env bash
# vellamor-tool map: in a small world the wall, the start, the finish and
# the floor land on the right pixels in the right colours, and a route ends
# where the game's own replay of the same script ends.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"

# pixel FILE X Y: the colour there as #RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# A 6x6 floor around the start; a wall across it 1.5 north of the start
# (z -1.5); the finish 1 to 2 units south and, since the file's x is
# negated on loading, 1 to 2 units west (x -2 to -1).
world room <<'EOF'
NUMPOLLIES 6
3 0 -3 0 0
-3 0 -3 1 0
-3 0 3 1 1
#FLOOR.BMP
3 0 -3 0 0
-3 0 3 1 1
3 0 3 0 1
#FLOOR.BMP
1 0 -1.5 0 0
-1 0 -1.5 1 0
-1 1 -1.5 1 1
#WALL.BMP
1 0 -1.5 0 0
-1 1 -1.5 1 1
1 1 -1.5 0 1
#WALL.BMP
1 0 1 0 0
2 0 1 1 0
2 0 2 1 1
#FINISH.BMP
1 0 1 0 0
2 0 2 1 1
1 0 2 0 1
#FINISH.BMP
EOF

"$TOOL" map --help > help.out 2>&1 && grep -q '^usage: vellamor-tool map DIR OUT.png' help.out || fail "--help"
"$TOOL" map room > /dev/null 2>&1; [ $? -eq 2 ] || fail "one argument is not a usage error"
"$TOOL" map room out.png --route missing.script > /dev/null 2>&1
[ $? -eq 2 ] && [ ! -e out.png ] || fail "a missing route script"

# The output path is the caller's, even though the world loads from its folder.
env -u DISPLAY -u WAYLAND_DISPLAY "$TOOL" map room plan.png > plan.out 2> plan.err
[ $? -eq 0 ] && [ -s plan.png ] && [ ! -s plan.err ] || fail "map did not write plan.png: $(cat plan.err)"
read -r _ size _ scale _ < plan.out
read -r _ _ _ _ _ sc sr < <(sed -n 2p plan.out)
log_size=$(identify -format '%wx%h' plan.png)
[ "$size" = "$log_size" ] || fail "printed size $size, picture $log_size"
[ "$scale" = 64 ] || fail "scale $scale, not 64 pixels per unit"
echo "map $size, start at $sc $sr"

# NAME X Y COLOUR: the pixel (relative to the start, in pixels) must have
# that colour.
while read -r name dx dy colour; do
  got=$(pixel plan.png $((sc + dx)) $((sr + dy)))
  [ "$got" = "$colour" ] || fail "$name at start+($dx,$dy): $got, not $colour"
done <<EOF
start 0 0 #1854E2
wall 0 -96 #222228
wall_west_end -60 -96 #222228
north_of_wall 0 -110 #6096C4
between_start_and_wall 0 -60 #6096C4
finish -96 96 #D62626
floor_east_of_finish 96 96 #6096C4
beyond_the_wall_end -70 -96 #6096C4
EOF
corner=$(pixel plan.png 2 2)
[ "$corner" = "#FAFAF7" ] || fail "the margin is $corner"

# --- a route: walk north into the wall's reach, then coast.
printf '40 UP 0 0\n20 - 0 0\n' > walk.script
"$TOOL" replay room walk.script > walk.csv 2> /dev/null || fail "replay failed"
IFS=, read -r frames x _ z _ < <(tail -n 1 walk.csv)
"$TOOL" map room route.png --route walk.script > route.out 2> route.err || fail "map --route failed: $(cat route.err)"
expected="route $frames frames, ends $x $z at pixel"
line=$(sed -n 3p route.out)
[[ $line == "$expected "* ]] || fail "route line '$line', expected '$expected ...'"
read -r -a words <<< "$line"
ec=${words[8]}
er=${words[9]%,}
orange=0
for dx in -7 -6 -5 5 6 7; do
  [ "$(pixel route.png $((ec + dx)) "$er")" = "#F58000" ] && orange=$((orange + 1))
done
[ $orange -ge 2 ] || fail "no ring around the route's end at $ec $er"
[ "$(pixel route.png "$sc" $((sr - 40)))" = "#F58000" ] || fail "no path north of the start"
[ "$(pixel route.png "$sc" $((sr + 40)))" = "#6096C4" ] || fail "a path south of the start"

finish "map tool"
