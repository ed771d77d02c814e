#!/usr/bin/env bash
# The real game at about two frames a second (a world of many small
# triangles): Esc held for 0.3 s, shorter than a frame, still ends it. And
# SIGTERM while that world loads, when no message is read, ends it by that
# signal (how soon is logged; the port's grace is held by its unit test).
# Usage: play_slow_frames.sh SOURCE_DIR BUILD_DIR [TRIANGLES]
set -u
ROOT=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
TRIANGLES=${3:-1000000}
OUT=$BUILD/e2e-artifacts/slow_frames
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"

MAKER=$BUILD/bench/bench_make_world
[ -x "$MAKER" ] || fail "no $MAKER: configure with -DVELLAMOR_BENCH=ON"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/data/textures"
"$MAKER" spread "$TRIANGLES" "$WORK/data/world.txt" || fail "cannot make the world"
cp "$ROOT"/data/textures/*.BMP "$WORK/data/textures/"
cd "$WORK" || exit 1

# A world four times larger takes seconds to load after its window shows.
log "SIGTERM while the world loads"
mkdir -p "$WORK/load/data"
ln -s "$WORK/data/textures" "$WORK/load/data/textures"
"$MAKER" spread $((4 * TRIANGLES)) "$WORK/load/data/world.txt" || fail "cannot make the world"
(cd "$WORK/load" && exec "$BUILD/vellamor") >"$OUT/load.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
wait_window '^Vellamor$' 30 >/dev/null || fail "no window while loading"
sleep 0.5
start=$(date +%s%N)
kill -TERM "$pid"
wait_exit "$pid" "$HANG_SECONDS"
ms=$((($(date +%s%N) - start) / 1000000))
log "ended after $ms ms, status $EXIT_STATUS"
[ "$EXIT_STATUS" = 143 ] || fail "status $EXIT_STATUS after SIGTERM while loading"
rm -rf "$WORK/load"

"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
wid=$(wait_running) || fail "the game did not run"
focus_game "$wid"
# The rate in the title is measured over six frames: wait for a reading.
wait_title "$wid" '^FPS: [1-9][0-9]*$' 60 || fail "no frame rate in the title: '$TITLE'"
sleep 4
TITLE=$(xdotool getwindowname "$wid")
log "title '$TITLE'"
fps=${TITLE#FPS: }
[ "$fps" -le 4 ] || fail "frames are not slow enough to test: $fps a second"

# The press is shorter than a frame: without the latch it mostly falls
# between two frames' reading of the keys and is lost.
log "Esc held for 0.3 s"
press Escape 0.3
# The frame that reads the key draws first, and a loaded machine may stretch
# each frame to seconds.
wait_exit "$pid" "$HANG_SECONDS"
[ "$EXIT_STATUS" != timeout ] || fail "Esc held for 0.3 s at $fps frames a second did not end the game"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
log "a press shorter than a frame ended the game"
