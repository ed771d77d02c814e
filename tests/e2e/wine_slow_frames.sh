#!/usr/bin/env bash
# The Windows game under Wine at about a frame a second (a world of many
# small triangles): Esc held for 0.3 s, shorter than a frame, still ends it,
# as on Linux (play_slow_frames.sh). Artifacts in BUILD/e2e-artifacts/wine_slow.
# Usage: wine_slow_frames.sh SOURCE_DIR BUILD_DIR [TRIANGLES]
set -u
ROOT=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
TRIANGLES=${3:-1000000}
OUT=$BUILD/e2e-artifacts/wine_slow
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
windows_build
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT"
MAKER=$BUILD/bench/bench_make_world
[ -x "$MAKER" ] || fail "no $MAKER: configure with -DVELLAMOR_BENCH=ON"
unpack_zip "$OUT/zip"
wine_prefix "$OUT/prefix"

WORLD=$OUT/world
mkdir -p "$WORLD/data"
cp -r "$GAMEDIR/data/textures" "$WORLD/data/"
"$MAKER" spread "$TRIANGLES" "$WORLD/data/world.txt" || fail "cannot make the world"
cd "$WORLD" || exit 1

wine "$GAMEDIR/vellamor.exe" >"$OUT/game.log" 2>&1 &
pid=$!
q=$(wait_window '^Start FullScreen\?$' 60) || fail "no start-up question"
sleep 0.5
xdotool windowfocus "$q" 2>/dev/null
xdotool key n
xdotool mousemove 512 384
wid=$(wait_window '^FPS: [1-9][0-9]*$' 120) || fail "the game did not run"
focus_game "$wid"
sleep 4
TITLE=$(xdotool getwindowname "$wid")
log "title '$TITLE'"
fps=${TITLE#FPS: }
[ "$fps" -le 4 ] || fail "frames are not slow enough to test: $fps a second"

log "Esc held for 0.3 s"
press Escape 0.3
# wine is a launcher: the game's own process is the one that must end. A
# loaded machine may stretch a frame to several seconds.
for _ in $(seq $((HANG_SECONDS * 10))); do
  xdotool search --onlyvisible --name '^FPS: [0-9]+$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^FPS: [0-9]+$' >/dev/null 2>&1 &&
  fail "Esc held for 0.3 s at $fps frames a second did not end the game"
wait_exit "$pid" "$HANG_SECONDS"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
log "wine: a press shorter than a frame ended the game"
