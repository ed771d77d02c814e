#!/usr/bin/env bash
# The X server killed under the running game, 20 times while a texture box is
# up and 20 times during play: each time the game ends with exit status 1,
# and nothing it started is left running. Every try has an X server of its
# own, since each one is killed. How long each end took is kept in the
# artifacts' times file; the test fails on time only when the game hangs.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/display_lost
TRIES=${VELLAMOR_DISPLAY_LOST_TRIES:-20}
mkdir -p "$OUT"
rm -f "$OUT"/*
source "$(dirname "$0")/lib/play.sh"

WORK=$(mktemp -d)
XPID=
trap '[ -n "$XPID" ] && kill -9 "$XPID" 2>/dev/null; rm -rf "$WORK"' EXIT

# Two worlds: one whose texture is missing (its box stays up until answered)
# and one that plays without any box.
mkdir -p "$WORK/box/data/textures" "$WORK/play/data/textures"
cp "$ROOT/data/textures/STONE.BMP" "$WORK/play/data/textures/FLOOR.BMP"
floor_world GONE.BMP >"$WORK/box/data/world.txt"
floor_world FLOOR.BMP >"$WORK/play/data/world.txt"

# start_server: a fresh Xvfb on a free display number; sets XPID and DISPLAY.
start_server() {
  rm -f "$WORK/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
  XPID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(head -n 1 "$WORK/display")
}

# one_try CASE N: starts the game in the CASE world, waits for the box or the
# running game, kills the X server and times the game's end.
one_try() {
  local case=$1 n=$2
  start_server
  cd "$WORK/$case" || exit 1
  "$BUILD/vellamor" >"$OUT/$case.$n.log" 2>&1 &
  pid=$!
  wait_window '^Start FullScreen\?$' 30 >/dev/null || fail "$case $n: no start-up question"
  xdotool key n
  if [ "$case" = box ]; then
    wait_window '^ERROR$' 30 >/dev/null || fail "$case $n: no texture box"
  else
    wait_running >/dev/null
  fi
  local children start end
  children=$(pgrep -P "$pid")
  start=$(date +%s%N)
  kill -9 "$XPID"
  wait "$XPID" 2>/dev/null
  XPID=
  while kill -0 "$pid" 2>/dev/null; do
    end=$(date +%s%N)
    [ $((end - start)) -gt $((HANG_SECONDS * 1000000000)) ] &&
      fail "$case $n: the game still runs $HANG_SECONDS s after its display went"
    sleep 0.02
  done
  end=$(date +%s%N)
  wait "$pid"
  local status=$?
  local ms=$(((end - start) / 1000000))
  echo "$case $n: ended after $ms ms with status $status" >>"$OUT/times"
  [ "$status" = 1 ] || fail "$case $n: exit status $status, not 1"
  for child in $children; do
    kill -0 "$child" 2>/dev/null && fail "$case $n: process $child of the game outlived it"
  done
  pid=
}

for case in box play; do
  for n in $(seq "$TRIES"); do
    one_try "$case" "$n"
  done
  log "$case: $TRIES of $TRIES ended; slowest $(grep "^$case " "$OUT/times" | awk '{print $5}' | sort -n | tail -n 1) ms"
done
log "all display-lost checks passed"
