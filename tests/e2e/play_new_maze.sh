#!/usr/bin/env bash
# The installed launcher as a player meets it: --help starts nothing, a folder
# without a world gets status 2, --new-maze 7 makes the maze of seed 7 under
# XDG_DATA_HOME with the shipped sound linked and starts the game in it, where
# Up walks, and plays that maze again untouched; vellamor DIR and a plain
# vellamor started in a world folder play that folder's world (the README's
# from-image example); build/vellamor does the same from the build tree.
# Screenshots in BUILD/e2e-artifacts/new-maze.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/new-maze
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$OUT/install.log" 2>&1 || fail "cmake --install failed"
export XDG_DATA_HOME="$WORK/xdg"
mkdir -p "$WORK/elsewhere"
cd "$WORK/elsewhere" || exit 1

"$prefix/bin/vellamor" --help >"$OUT/help.out" 2>&1 || fail "--help is not status 0"
grep -q -- '--new-maze' "$OUT/help.out" && grep -q 'vellamor DIR' "$OUT/help.out" || fail "--help: $(cat "$OUT/help.out")"
[ -z "$(xdotool search --name '.' 2>/dev/null)" ] || fail "--help opened a window"
"$prefix/bin/vellamor" "$WORK/elsewhere" >"$OUT/noworld.out" 2>&1
[ $? -eq 2 ] && grep -q 'data/world.txt' "$OUT/noworld.out" || fail "a folder without a world: $(cat "$OUT/noworld.out")"
"$prefix/bin/vellamor" --colour >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown option is not status 2"

GAME="$prefix/bin/vellamor"
# play LABEL ARGS...: starts the installed launcher, answers the start box,
# and checks the game runs in folder EXPECT; leaves the game running as $pid.
play() {
  local label=$1
  shift
  "$GAME" "$@" >"$OUT/$label.log" 2>&1 &
  pid=$!
  answer_box 'Start FullScreen\?' no
  xdotool mousemove 512 384
  wid=$(wait_window '^(Vellamor|FPS: [0-9]+)$' 30) || fail "$label: no game window"
  wait_running >/dev/null
  [ "$BOXES" = 0 ] || fail "$label: $BOXES box(es) before play: the world's data was not found"
  [ "$(readlink -f /proc/$pid/cwd)" = "$(readlink -f "$EXPECT")" ] ||
    fail "$label: the game runs in $(readlink -f /proc/$pid/cwd), not $EXPECT"
  focus_game "$wid"
  sleep 1
}

# stop LABEL: Esc ends the game with status 0.
stop() {
  press Escape
  wait_exit "$pid" 20
  [ "$EXIT_STATUS" = 0 ] || fail "$1: exit status $EXIT_STATUS after Esc"
}

log "vellamor --new-maze 7"
EXPECT="$XDG_DATA_HOME/vellamor/mazes/7"
play new-maze --new-maze 7
grep -q '^seed 7:' "$OUT/new-maze.log" || fail "--new-maze 7 printed no seed: $(cat "$OUT/new-maze.log")"
"$prefix/bin/vellamor-tool" maze "$WORK/seven" --seed 7 >/dev/null
diff -r "$WORK/seven" "$EXPECT" >/dev/null || fail "the launcher's maze is not the tool's seed 7"
[ "$(readlink "$EXPECT/data/sounds/Sottofondo.wav")" = "$(readlink -f "$prefix/share/vellamor/data/sounds/Sottofondo.wav")" ] ||
  fail "the new maze does not share the installed sound"
shot new-maze-start
# Seed 7 opens north of the start: Up walks the player along the corridor.
xdotool keydown Up
sleep 1.5
xdotool keyup Up
sleep 0.5
shot new-maze-walked
n=$(differ "$OUT/new-maze-start.png" "$OUT/new-maze-walked.png")
log "walking changed $n pixels"
[ "$n" -gt 20000 ] || fail "Up did not walk in the new maze ($n pixels changed)"
[ "$(colours "$OUT/new-maze-walked.png")" -gt 1000 ] || fail "the new maze looks flat"
stop new-maze

log "vellamor --new-maze 7 again plays the same maze"
touch -d '2001-01-01' "$EXPECT/data/world.txt"
play new-maze-again --new-maze 7
grep -q '^seed 7: .*kept as it is' "$OUT/new-maze-again.log" || fail "--new-maze 7 again: $(cat "$OUT/new-maze-again.log")"
[ "$(stat -c %Y "$EXPECT/data/world.txt")" = "$(date -d 2001-01-01 +%s)" ] || fail "--new-maze 7 again rewrote the maze"
stop new-maze-again

log "vellamor DIR on the README's from-image example"
"$prefix/bin/vellamor-tool" from-image "$ROOT/docs/maze-picture.png" "$WORK/drawn" >/dev/null ||
  fail "from-image on the example"
EXPECT="$WORK/drawn"
play dir "$WORK/drawn"
shot drawn
stop dir

log "plain vellamor started in a world folder"
cd "$WORK/drawn" || exit 1
play here
stop here

log "build/vellamor DIR and a plain build/vellamor elsewhere"
GAME="$BUILD/vellamor"
cd "$WORK/elsewhere" || exit 1
EXPECT="$WORK/drawn"
play build-dir "$WORK/drawn"
stop build-dir
EXPECT="$BUILD"
play build-shipped
shot build-shipped
[ "$(colours "$OUT/build-shipped.png")" -gt 1000 ] || fail "build/vellamor elsewhere: the shipped maze looks flat"
stop build-shipped
log "all new-maze checks passed"
