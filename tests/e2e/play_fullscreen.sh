#!/usr/bin/env bash
# The real game full screen on a 1024x768 display: the start-up question
# answered Yes, then F1 to a window and F1 back, the world drawn each time
# and the player where it was. Screenshots in BUILD/e2e-artifacts/fullscreen.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/fullscreen
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
cd "$ROOT" || exit 1

# gone ID: waits until a window no longer exists.
gone() {
  for _ in $(seq 100); do
    xwininfo -id "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window $1 is still there"
}

log "start; answer the full-screen question Yes"
"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' yes
xdotool mousemove 512 384
wait_window '^Vellamor$' 30 >/dev/null || fail "no window titled Vellamor"
wait_running > "$OUT/wid"
wid=$(cat "$OUT/wid")
[ "$BOXES" = 0 ] || fail "$BOXES box(es) at the window's creation"
focus_game "$wid"
geometry "$wid"
log "window $wid ${GW}x${GH} at $GX,$GY"
[ "$GX,$GY,$GW,$GH" = "0,0,1024,768" ] || fail "not full screen: ${GW}x${GH} at $GX,$GY"
sleep 2
shot fullscreen_before
n=$(colours "$OUT/fullscreen_before.png")
[ "$n" -gt 1000 ] || fail "the maze looks flat: $n colours"

log "F1 switches to a window"
press F1
gone "$wid"
wait_running > "$OUT/wid"
wid=$(cat "$OUT/wid")
[ "$BOXES" = 0 ] || fail "$BOXES box(es) at the window's creation"
focus_game "$wid"
geometry "$wid"
log "window $wid ${GW}x${GH} at $GX,$GY"
[ "$GW,$GH" = "1024,768" ] || fail "window client is ${GW}x${GH}"
[ "$GX,$GY" != "0,0" ] || fail "the window has no frame offset; still full screen?"
sleep 2
shot windowed
n=$(colours "$OUT/windowed.png")
[ "$n" -gt 1000 ] || fail "the world is not drawn in the window: $n colours"
# The same view, seen through the part of the window the screen shows.
visible_w=$((1024 - GX))
visible_h=$((768 - GY))
convert "$OUT/windowed.png" -crop "${visible_w}x${visible_h}+$GX+$GY" +repage "$OUT/windowed_view.png"
convert "$OUT/fullscreen_before.png" -crop "${visible_w}x${visible_h}+0+0" +repage "$OUT/fullscreen_view.png"
d=$(differ "$OUT/windowed_view.png" "$OUT/fullscreen_view.png")
log "$d pixels differ between the window and full screen"
[ "$d" -lt $((visible_w * visible_h / 50)) ] || fail "the player moved across F1 ($d pixels)"

log "F1 switches back to full screen"
press F1
gone "$wid"
wait_running > "$OUT/wid"
wid=$(cat "$OUT/wid")
[ "$BOXES" = 0 ] || fail "$BOXES box(es) at the window's creation"
focus_game "$wid"
geometry "$wid"
[ "$GX,$GY,$GW,$GH" = "0,0,1024,768" ] || fail "not full screen again: ${GW}x${GH} at $GX,$GY"
sleep 2
shot fullscreen_after
d=$(differ "$OUT/fullscreen_before.png" "$OUT/fullscreen_after.png")
log "$d pixels differ from the first full-screen view"
[ "$d" -lt $((1024 * 768 / 50)) ] || fail "the view changed across two F1 presses ($d pixels)"

log "Esc ends the game"
press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
dims=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$dims" = 1024x768 ] || fail "display left at $dims"
log "all full-screen checks passed"
