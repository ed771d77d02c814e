#!/usr/bin/env bash
# The first view does not depend on where the pointer was left: the start-up
# question answered with a click far from the cursor home gives the same
# picture as one answered with the pointer at home. Screenshots are kept in
# BUILD/e2e-artifacts/first_view.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/first_view
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
cd "$ROOT" || exit 1

# first_view NAME X Y: starts the game, answers No with a click on X Y, lets
# no other input reach it, and keeps its picture once the player has landed.
first_view() {
  local name=$1 x=$2 y=$3 wid
  log "$name: answer No with a click at $x,$y"
  "$BUILD/vellamor" >"$OUT/$name.log" 2>&1 &
  pid=$!
  answer_box 'Start FullScreen\?' no "$x" "$y"
  wid=$(wait_running)
  geometry "$wid"
  # The fall to the floor is over well within this.
  sleep 2
  shot "$name"
  press Escape
  wait_exit "$pid" 20
  [ "$EXIT_STATUS" = 0 ] || fail "$name: exit status $EXIT_STATUS after Esc"
}

first_view at_home 512 384
home_client="1024x768+$GX+$GY"
# 388 pixels right and 316 below the home: without the cursor put home
# before the first frame, mouse look would turn the view by about 39 degrees
# and tilt it down by about 32.
first_view far_away 900 700
[ "1024x768+$GX+$GY" = "$home_client" ] || fail "the window moved between the runs"

d=$(differ "$OUT/at_home.png" "$OUT/far_away.png" "$home_client")
log "$d pixels differ between the two first views"
[ "$d" -lt 500 ] || fail "the click's place turned the first view ($d pixels differ)"
log "the first view faces the maze wherever the pointer was"
