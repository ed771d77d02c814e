#!/usr/bin/env bash
# The real game ends on SIGTERM or SIGINT, and by that signal: under the
# start question, under the tenth of a chain of texture boxes (a world naming
# 500 missing textures), and in play. How long each end took is logged; the
# port's grace for a game that does not end by itself is held by its unit
# test, so time here fails only a game that hangs.
set -u
ROOT=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
OUT=$BUILD/e2e-artifacts/quit_signals
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
# Background jobs of their own process group: without job control a
# script's background job ignores SIGINT from the start.
set -m

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/boxes/data/textures"
{
  echo "NUMPOLLIES 500"
  for i in $(seq 500); do
    printf -- '-1 0 -1 0 1\n-1 0 1 0 0\n1 0 1 1 0\n#MISSING%03d.BMP\n' "$i"
  done
} >"$WORK/boxes/data/world.txt"

# quit_within PID SIGNAL: sends the signal and checks that the game ends,
# killed by that signal.
quit_within() {
  local pid=$1 sig=$2 start now ms status
  start=$(date +%s%N)
  kill "-$sig" "$pid"
  while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s%N)
    ms=$(((now - start) / 1000000))
    if [ "$ms" -gt $((HANG_SECONDS * 1000)) ]; then
      kill -9 "$pid"
      fail "still running ${ms} ms after SIG$sig"
    fi
    sleep 0.01
  done
  now=$(date +%s%N)
  ms=$(((now - start) / 1000000))
  wait "$pid"
  status=$?
  log "SIG$sig: ended after $ms ms with status $status"
  [ "$status" = $((128 + $(kill -l "$sig"))) ] || fail "status $status after SIG$sig"
  pid=
}

log "SIGTERM under the start question"
cd "$ROOT" || exit 1
"$BUILD/vellamor" >"$OUT/question.log" 2>&1 &
pid=$!
wait_window '^Start FullScreen\?$' 30 >/dev/null || fail "no start question"
quit_within "$pid" TERM

log "SIGTERM under the tenth of the texture boxes"
cd "$WORK/boxes" || exit 1
"$BUILD/vellamor" >"$OUT/boxes.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
for _ in $(seq 9); do answer_box Error ok; done
wait_window '^Error$' 30 >/dev/null || fail "no tenth box"
shot tenth_box
quit_within "$pid" TERM

for sig in TERM INT; do
  log "SIG$sig in play"
  cd "$ROOT" || exit 1
  "$BUILD/vellamor" >"$OUT/play_$sig.log" 2>&1 &
  pid=$!
  answer_box 'Start FullScreen\?' no
  wait_running >/dev/null
  sleep 1
  quit_within "$pid" "$sig"
done
log "every signal ended the game"
