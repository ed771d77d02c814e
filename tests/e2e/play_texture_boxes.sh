#!/usr/bin/env bash
# The real game on a world written the Windows way: its folder and world file
# differ in case from what the game asks for, one texture name differs in
# case from its file, the floor is a JPEG and one wall's picture is a PNG
# named .BMP. Expected: the JPEG's one box, the PNG's two boxes, in that
# order; then play with the floor and the mixed-case wall textured and the
# broken wall plain. Screenshots in BUILD/e2e-artifacts/texture_boxes.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/texture_boxes
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/Data/Textures"
convert "$ROOT/data/textures/GRASS.BMP" -quality 90 "$WORK/Data/Textures/GRASS.JPG"
cp "$ROOT/data/textures/BRICK.BMP" "$WORK/Data/Textures/WALL.BMP"
convert -size 16x16 xc:blue "png:$WORK/Data/Textures/BROKEN.BMP"
# A floor under the start, and a wall 4 units ahead: its left half (file x
# positive, which the game mirrors) wears wall.bmp, its right half BROKEN.BMP.
cat > "$WORK/Data/WORLD.TXT" <<'WORLD'
// written on Windows: the names differ in case from the files
NUMPOLLIES 6
-6 0 -10 0 4
6 0 -10 4 4
6 0 5 4 0
#GRASS.JPG
-6 0 -10 0 4
6 0 5 4 0
-6 0 5 0 0
#GRASS.JPG
2 0 -4 0 0
0 0 -4 1 0
0 2 -4 1 1
#wall.bmp
2 0 -4 0 0
0 2 -4 1 1
2 2 -4 0 1
#wall.bmp
0 0 -4 0 0
-2 0 -4 1 0
-2 2 -4 1 1
#BROKEN.BMP
0 0 -4 0 0
-2 2 -4 1 1
0 2 -4 0 1
#BROKEN.BMP
WORLD
cd "$WORK" || exit 1

log "start; answer the full-screen question No"
"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
xdotool mousemove 512 384

# The boxes, in order, each answered OK: the JPEG meets the BMP decoder
# first; the PNG meets both decoders. xdotool matches names ignoring case,
# so the caption is read back exactly.
for caption in Error Error ERROR; do
  id=$(wait_window '^error$' 30) || fail "no '$caption' box where one was due"
  name=$(xdotool getwindowname "$id")
  [ "$name" = "$caption" ] || fail "a '$name' box where '$caption' was due"
  shot "box_$caption"
  answer_box "$caption" ok
done

wid=$(wait_window '^(Vellamor|FPS: [0-9]+)$' 30) || fail "no game window after the boxes"
wait_running >/dev/null
[ "$BOXES" = 0 ] || fail "$BOXES more boxes than the three expected"
focus_game "$wid"
geometry "$wid"
sleep 2
shot play
kill -0 "$pid" 2>/dev/null || fail "the game ended after the boxes"

# Average colour of a 40x40 patch around a point of the client area.
patch() {
  convert "$OUT/play.png" -crop "40x40+$((GX + $1 - 20))+$((GY + $2 - 20))" +repage \
    -resize 1x1\! -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
read -r fr fg fb <<<"$(patch 512 680)"
read -r lr lg lb <<<"$(patch 312 250)"
read -r rr rg rb <<<"$(patch 712 250)"
log "floor $fr,$fg,$fb; mixed-case wall $lr,$lg,$lb; broken wall $rr,$rg,$rb"
[ "$fg" -gt $((fr + 20)) ] && [ "$fg" -gt $((fb + 20)) ] || fail "the JPEG floor is not green"
[ "$lr" -gt $((lg + 30)) ] || fail "the wall named in another case is not textured with brick"
[ "$rr" -gt 200 ] && [ "$rg" -gt 200 ] && [ "$rb" -gt 200 ] || fail "the broken wall is not plain white"

press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
log "all texture-box checks passed"
