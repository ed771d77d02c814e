#!/usr/bin/env bash
# The real game on a 1280x1024 display, which offers no 1024x768 mode: Yes
# to full screen meets the refusal question, and Yes there gives a window.
# Screenshots in BUILD/e2e-artifacts/refused.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/refused
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1280x1024 "$@"
cd "$ROOT" || exit 1

log "start; answer the full-screen question Yes"
"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' yes
wait_window '^Tarsk GL$' 30 >/dev/null || fail "the refusal question did not appear"
sleep 0.5
shot refusal
answer_box 'Tarsk GL' yes
xdotool mousemove 512 384
wid=$(wait_window '^(Vellamor|FPS: [0-9]+)$' 30) || fail "no game window"
wait_running >/dev/null
focus_game "$wid"
geometry "$wid"
log "window $wid ${GW}x${GH} at $GX,$GY"
[ "$GW,$GH" = "1024,768" ] || fail "window client is ${GW}x${GH}"
[ "$GX,$GY" != "0,0" ] || fail "a full-screen window on a display without the mode"
sleep 2
shot windowed
n=$(colours "$OUT/windowed.png")
[ "$n" -gt 1000 ] || fail "the maze looks flat: $n colours"

press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
dims=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$dims" = 1280x1024 ] || fail "display left at $dims"
log "all refused-mode checks passed"
