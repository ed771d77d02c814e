#!/usr/bin/env bash
# The real game in a window on a 1024x768 display: the start-up question
# answered No, the textured maze, the title frame rate, the overlay, a jump,
# walking, mouse look, F2 and landing, Esc; then a second run closed by the window's
# close request. Screenshots are kept in BUILD/e2e-artifacts/windowed.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/windowed
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
cc -o "$BUILD/x_close" "$(dirname "$0")/lib/x_close.c" -lX11 || fail "cannot build x_close"
cd "$ROOT" || exit 1

log "start; answer the full-screen question No"
"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
wait_window '^Start FullScreen\?$' 30 >/dev/null || fail "the start-up question did not appear"
sleep 0.3
shot question
answer_box 'Start FullScreen\?' no
xdotool mousemove 512 384

wid=$(wait_window '^(Vellamor|FPS: [0-9]+)$' 30) || fail "no game window"
geometry "$wid"
[ "$GW" = 1024 ] && [ "$GH" = 768 ] || fail "window is ${GW}x${GH}, not 1024x768"
log "window $wid ${GW}x${GH} at $GX,$GY"
CX=$GX
CY=$GY
client="1024x768+$CX+$CY"

wait_running >/dev/null
[ "$BOXES" = 0 ] || fail "the shipped maze showed $BOXES box(es) before play"
focus_game "$wid"
sleep 2
shot maze
n=$(colours "$OUT/maze.png")
log "maze shows $n colours"
[ "$n" -gt 1000 ] || fail "the maze looks flat: $n colours"

log "title shows the frame rate"
wait_title "$wid" '^FPS: [0-9]+$' 5 || fail "title is '$TITLE'"
log "title '$TITLE'"

# At the start the corridor ahead is deeper than the text plane, so the
# scene drawn after the text does not cover it.
log "overlay on with F"
sleep 0.5
shot overlay_off
press f
sleep 1
shot overlay_on
text_region="400x60+$((CX + 60))+$((CY + 340))"
d=$(differ "$OUT/overlay_off.png" "$OUT/overlay_on.png" "$text_region")
log "$d pixels changed where the text goes"
[ "$d" -gt 50 ] || fail "no overlay text ($d pixels)"
press f
sleep 0.5

log "Space jumps"
shot before_jump
xdotool keydown space
sleep 0.15
shot jumping
xdotool keyup space
d=$(differ "$OUT/before_jump.png" "$OUT/jumping.png" "$client")
log "$d pixels changed in the jump"
[ "$d" -gt 20000 ] || fail "Space did not lift the view ($d pixels)"
sleep 2

log "walk forward for a second"
shot before_walk
press Up 1
sleep 0.5
shot after_walk
d=$(differ "$OUT/before_walk.png" "$OUT/after_walk.png" "$client")
log "$d pixels changed"
[ "$d" -gt 20000 ] || fail "walking did not change the view ($d pixels)"

log "turn with the mouse"
for _ in $(seq 5); do
  xdotool mousemove_relative -- 80 0
  sleep 0.1
done
sleep 0.5
shot after_turn
d=$(differ "$OUT/after_walk.png" "$OUT/after_turn.png" "$client")
log "$d pixels changed"
[ "$d" -gt 20000 ] || fail "the mouse did not turn the view ($d pixels)"
xdotool mousemove 512 384

log "F2 lifts the view over the walls and the player lands again"
shot before_lift
# At a high frame rate the fall takes well under a second: look at once.
xdotool keydown F2
sleep 0.1
shot lifted
xdotool keyup F2
b0=$(black_percent "$OUT/before_lift.png" "$client")
b1=$(black_percent "$OUT/lifted.png" "$client")
log "sky: ${b0}% before, ${b1}% lifted"
[ $((b1 - b0)) -ge 10 ] || fail "F2 did not lift the view over the walls"
landed=no
previous="$OUT/lifted.png"
for i in $(seq 60); do
  sleep 0.5
  shot "falling"
  # Down again once two shots in a row agree and the sky is back as before.
  d=$(differ "$previous" "$OUT/falling.png" "$client")
  b2=$(black_percent "$OUT/falling.png" "$client")
  cp "$OUT/falling.png" "$OUT/landed.png"
  previous="$OUT/landed.png"
  if [ "$d" -lt 2000 ] && [ $((b2 - b0)) -le $(((b1 - b0) / 4)) ]; then landed=yes; break; fi
done
log "sky ${b2}% after the fall"
[ "$landed" = yes ] || fail "the view did not come back down"

log "Esc ends the game"
press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
dims=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$dims" = 1024x768 ] || fail "display left at $dims"

log "second run: closing the window ends the game"
"$BUILD/vellamor" >"$OUT/game2.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
xdotool mousemove 512 384
wid=$(wait_running)
sleep 1
"$BUILD/x_close" "$wid"
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after closing the window"
log "all windowed checks passed"
