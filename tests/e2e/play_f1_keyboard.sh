#!/usr/bin/env bash
# The real game switched with F1 many times over, with no window manager and
# nobody giving its window the focus: every new window has the keyboard and
# is active (it draws), so the next F1 and the final Esc reach it.
# Run once with no window manager and once under openbox.
# Usage: play_f1_keyboard.sh SOURCE_DIR BUILD_DIR [SWITCHES] [none|openbox]
set -u
ROOT=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
SWITCHES=${3:-12}
OUT=$BUILD/e2e-artifacts/f1_keyboard
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
cd "$ROOT" || exit 1
WM=${4:-}
if [ -z "$WM" ]; then
  bash "$0" "$ROOT" "$BUILD" "$SWITCHES" none || exit 1
  exec bash "$0" "$ROOT" "$BUILD" "$SWITCHES" openbox
fi
if [ "$WM" = openbox ]; then
  command -v openbox >/dev/null || fail "no openbox (scripts/install-deps.sh test installs it)"
  openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null' EXIT
  sleep 1
fi
log "window manager: $WM"

# keyboard_on ID: the X focus is on the window (or inside it) within 5 s.
keyboard_on() {
  local focus
  for _ in $(seq 50); do
    focus=$(xdotool getwindowfocus 2>/dev/null)
    [ "$focus" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
# By its key: under a window manager the box's frame moves it off the
# place answer_box would click.
box=$(wait_window '^Start FullScreen\?$' 30) || fail "no start question"
sleep 0.5
xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key n
xdotool mousemove 512 384
wid=$(wait_running) || fail "the game did not run"
keyboard_on "$wid" || fail "the first window has not got the keyboard"

for n in $(seq "$SWITCHES"); do
  press F1
  old=$wid
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^(Vellamor|FPS: [0-9]+)$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && [ "$wid" != "$old" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] && [ "$wid" != "$old" ] || fail "switch $n: no new window"
  keyboard_on "$wid" || fail "switch $n: the new window has not got the keyboard"
done

# A minimised window is unmapped and its frames skip the drawing.
xwininfo -id "$wid" | grep -q 'Map State: IsViewable' || fail "the window is not shown after $SWITCHES switches"
wait_title "$wid" '^FPS: [0-9]+$' 10 || fail "no rate in the title after the switches"
shot after_switches
n=$(colours "$OUT/after_switches.png")
[ "$n" -gt 200 ] || fail "the world is not drawn after $SWITCHES switches: $n colours"
log "after $SWITCHES switches: '$(xdotool getwindowname "$wid")', $n colours"

press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "Esc after $SWITCHES switches: status $EXIT_STATUS"
log "every new window had the keyboard; Esc ended the game"
