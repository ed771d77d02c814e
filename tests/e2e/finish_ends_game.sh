#!/usr/bin/env bash
# The real game ends by itself, with status 0, once the player stands on the
# finish: here the start tile itself wears FINISH.BMP.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/finish
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT/data/textures"
cp "$ROOT/data/textures/FINISH.BMP" "$OUT/data/textures/"
cat >"$OUT/data/world.txt" <<'WORLD'
// one floor tile under the start, wearing the finish
NUMPOLLIES 2
-1 0 -1 0 1
-1 0 1 0 0
1 0 1 1 0
#FINISH.BMP
-1 0 -1 0 1
1 0 1 1 0
1 0 -1 1 1
#FINISH.BMP
WORLD
cd "$OUT" || exit 1
"$BUILD/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
wait_exit "$pid" 30
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS on the finish"
log "the game ended by itself on the finish with status 0"
