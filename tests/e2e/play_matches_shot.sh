#!/usr/bin/env bash
# vellamor-tool shot draws what the real game shows: a world of walls is
# started in a window (full-screen question answered No, the pointer resting
# on the cursor home (512, 384)) and its first frame is compared with the
# tool's picture, which is rendered with no X display at all. Pictures are
# kept in BUILD/e2e-artifacts/shot.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/shot
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
TOOL="$BUILD/vellamor-tool"
rm -rf "$OUT"
mkdir -p "$OUT/world/data/textures"
cp "$ROOT/data/textures/BRICK.BMP" "$ROOT/data/textures/STONE.BMP" "$ROOT/data/textures/FINISH.BMP" \
  "$OUT/world/data/textures/"
# A stone floor, a brick wall ahead (z -4) and one to the right (x 1.2; the
# file's x is negated), a low block on the left wearing the finish texture.
cat >"$OUT/world/data/world.txt" <<'WORLD'
NUMPOLLIES 8
5 0 -5 0 0
-5 0 -5 5 0
-5 0 5 5 5
#STONE.BMP
5 0 -5 0 0
-5 0 5 5 5
5 0 5 0 5
#STONE.BMP
3 0 -4 0 0
-3 0 -4 4 0
-3 1.5 -4 4 2
#BRICK.BMP
3 0 -4 0 0
-3 1.5 -4 4 2
3 1.5 -4 0 2
#BRICK.BMP
-1.2 0 -4 0 0
-1.2 0 1 5 0
-1.2 1.5 1 5 2
#BRICK.BMP
-1.2 0 -4 0 0
-1.2 1.5 1 5 2
-1.2 1.5 -4 0 2
#BRICK.BMP
0.8 0 -3 0 0
0.8 0 -1 2 0
0.8 0.4 -1 2 1
#FINISH.BMP
0.8 0 -3 0 0
0.8 0.4 -1 2 1
0.8 0.4 -3 0 1
#FINISH.BMP
WORLD

log "the tool's picture, with no display"
env -u DISPLAY -u WAYLAND_DISPLAY "$TOOL" shot "$OUT/world" "$OUT/tool.png" 2>"$OUT/tool.err" \
  || fail "shot failed without a display: $(cat "$OUT/tool.err")"
[ "$(identify -format '%wx%h' "$OUT/tool.png")" = 1024x768 ] || fail "the tool's picture is not 1024x768"

log "the real game's first frame"
cd "$OUT/world" || exit 1
"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
xdotool mousemove 512 384
wid=$(wait_running)
# Without a window manager the window may hang off the screen's edge.
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || xdotool windowmove "$wid" 0 0
xdotool mousemove 512 384
geometry "$wid"
[ "$GW" = 1024 ] && [ "$GH" = 768 ] || fail "window is ${GW}x${GH}"
# Standing still, every frame shows the start; give the window time to settle.
sleep 1.5
import -window root "$OUT/screen.png"
convert "$OUT/screen.png" -crop "1024x768+$GX+$GY" +repage "$OUT/game.png"
focus_game "$wid"
press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"

colours=$(colours "$OUT/game.png")
[ "$colours" -gt 500 ] || fail "the game's frame looks flat: $colours colours"
d=$(differ "$OUT/game.png" "$OUT/tool.png")
log "$d of 786432 pixels differ by more than 2%"
compare -metric AE -fuzz 2% "$OUT/game.png" "$OUT/tool.png" "$OUT/difference.png" 2>/dev/null
[ "$d" -lt 4000 ] || fail "the tool's picture differs from the game's in $d pixels"
log "the tool shows the game's first frame"
