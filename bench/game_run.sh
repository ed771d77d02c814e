#!/usr/bin/env bash
# The real game measured from outside, in the X display it is started in
# (scripts/bench.sh runs it under Xvfb): time to the first presented frame,
# 60 s of frame rates from the window title with the shipped maze and with an
# empty world, and peak resident memory with the shipped maze and with a
# generated maze. Writes RESULTS/game.json; with --pacing only the start-up
# and the frame rates.
# Usage: bench/game_run.sh ROOT BUILD RESULTS [--pacing]
set -u
ROOT=$1
BUILD=$2
RESULTS=$3
PACING_ONLY=${4:-}
OUT=$RESULTS/game-shots
mkdir -p "$OUT"
source "$ROOT/tests/e2e/lib/play.sh"

now_ns() { date +%s%N; }
ms_between() { echo $(( ($2 - $1) / 1000000 )); }

# click_ok ID: presses a message box's OK button (centred on its bottom row).
click_ok() {
  geometry "$1" || return 1
  xdotool mousemove $((GX + GW / 2)) $((GY + GH - 28)) click 1
  xdotool mousemove 512 384
}

# answer_no: answers the start-up question No at once (the button under the
# pointer home, as the play tests do it).
answer_no() {
  local id bx by
  id=$(wait_window '^Start FullScreen\?$' 30) || fail "no start-up question"
  sleep 0.3
  geometry "$id" || fail "the start-up question vanished"
  bx=$((GW / 2 + 45))
  by=$((GH - 28))
  xdotool windowmove "$id" $((512 - bx)) $((384 - by))
  sleep 0.2
  xdotool mousemove 512 384 click 1
}

# start_game DIR: starts the game in DIR, answers No, and follows it to its
# first frame. Texture boxes met on the way ("Error") are answered at once
# and the time they stood open is kept apart in BOX_MS. Sets PID, CLICK,
# FRAME (realtime ns) and BOX_MS.
start_game() {
  local dir=$1 watch seen id
  (cd "$dir" && exec "$BUILD/vellamor" >"$OUT/game.log" 2>&1) &
  PID=$!
  START=$(now_ns)
  wait_window '^Start FullScreen\?$' 30 >/dev/null || fail "no start-up question"
  QUESTION=$(now_ns)
  watch=$OUT/watch.txt
  "$BUILD/bench/frame_watch" Vellamor 120 >"$watch" 2>>"$OUT/game.log" &
  local watcher=$!
  answer_no
  CLICK=$(now_ns)
  BOX_MS=0
  while kill -0 "$watcher" 2>/dev/null; do
    id=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      seen=$(now_ns)
      sleep 0.2
      click_ok "$id"
      BOX_MS=$((BOX_MS + $(ms_between "$seen" "$(now_ns)")))
      sleep 0.1
    else
      sleep 0.02
    fi
  done
  wait "$watcher" || fail "the first frame was not seen"
  FRAME=$(awk '/^frame/ {print $2}' "$watch")
}

# read_rates NAME FROM_NS: reads the game's title for 60 s from FROM_NS on,
# every 0.1 s. Keeps one reading a second as "SECONDS:RATE" in RATES_NAME and
# the milliseconds until the title first shows a rate within 58..62 in
# BAND_MS_NAME (-1 when it never does).
read_rates() {
  local name=$1 from=$2 wid title t readings=() band=-1 next=1000
  wid=$(wait_window '^FPS: [0-9]+$' 30) || fail "$name: the game did not start running"
  focus_game "$wid"
  log "$name: 60 s of frame rates from the title"
  while :; do
    t=$(ms_between "$from" "$(now_ns)")
    [ "$t" -ge 60000 ] && break
    title=$(xdotool getwindowname "$wid" 2>/dev/null)
    if [[ $title =~ ^FPS:\ ([0-9]+)$ ]]; then
      rate=${BASH_REMATCH[1]}
      if [ "$band" -lt 0 ] && [ "$rate" -ge 58 ] && [ "$rate" -le 62 ]; then band=$t; fi
      if [ "$t" -ge "$next" ]; then
        readings+=("$(awk -v t="$t" 'BEGIN {printf "%.1f", t / 1000}'):$rate")
        next=$(((t / 1000 + 1) * 1000))
      fi
    fi
    sleep 0.1
  done
  log "$name: band first reached after $band ms; readings ${readings[*]}"
  eval "RATES_$name=\"\${readings[*]}\""
  eval "BAND_MS_$name=$band"
}

# pairs "S:R S:R ...": the readings as a JSON list of [seconds, rate].
pairs() {
  local out="" item
  for item in $1; do out+="${out:+, }[${item%%:*}, ${item##*:}]"; done
  echo "[$out]"
}

peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }

stop_game() {
  kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null
}

# --- the shipped maze: start-up, pacing, memory
log "start-up with the shipped maze"
start_game "$ROOT"
startup_ms=$(( $(ms_between "$CLICK" "$FRAME") - BOX_MS ))
startup_box_ms=$BOX_MS
question_ms=$(ms_between "$START" "$QUESTION")
log "question after ${question_ms} ms; first frame ${startup_ms} ms after the answer (${BOX_MS} ms of texture boxes left out)"
wid=$(wait_running) || fail "the game did not start running"
focus_game "$wid"
shot shipped

read_rates shipped "$FRAME"
shipped_kib=$(peak_kib "$PID")
stop_game "$PID"

# --- an empty world: the frame is a clear and a swap, a stand-in for a fast
# graphics card. Nothing textured is ever drawn, so the times count from the
# answer to the question.
dir=$RESULTS/game-empty
rm -rf "$dir"
mkdir -p "$dir/data"
cp -r "$ROOT/data/sounds" "$dir/data/"
printf 'NUMPOLLIES 0\n' >"$dir/data/world.txt"
log "start-up with an empty world"
(cd "$dir" && exec "$BUILD/vellamor" >"$OUT/game-empty.log" 2>&1) &
PID=$!
answer_no
CLICK=$(now_ns)
read_rates empty "$CLICK"
stop_game "$PID"
rm -rf "$dir"

# --- a generated maze: peak memory after 10 s of frames. Mesa's software
# renderer keeps growing its buffers with what it draws, so this is a figure
# for the whole process at that moment, not a plateau.
declare -A maze_kib
maze_counts=(100000)
[ "$PACING_ONLY" = --pacing ] && maze_counts=()
for count in "${maze_counts[@]}"; do
  dir=$RESULTS/game-maze-$count
  rm -rf "$dir"
  mkdir -p "$dir/data"
  cp -r "$ROOT/data/textures" "$ROOT/data/sounds" "$dir/data/"
  "$BUILD/bench/bench_make_world" maze "$count" "$dir/data/world.txt"
  log "memory with a generated maze of $count triangles"
  start_game "$dir"
  sleep 10
  maze_kib[$count]=$(peak_kib "$PID")
  stop_game "$PID"
  rm -rf "$dir"
done

{
  echo "{"
  echo "  \"question_ms\": $question_ms,"
  echo "  \"startup_ms\": $startup_ms,"
  echo "  \"startup_box_ms\": $startup_box_ms,"
  echo "  \"pacing\": {"
  echo "    \"shipped\": {\"from\": \"first frame\", \"band_ms\": $BAND_MS_shipped, \"readings\": $(pairs "$RATES_shipped")},"
  echo "    \"empty\": {\"from\": \"answer\", \"band_ms\": $BAND_MS_empty, \"readings\": $(pairs "$RATES_empty")}"
  echo "  },"
  if [ -n "${maze_kib[100000]:-}" ]; then
    echo "  \"peak_kib_maze_100000\": ${maze_kib[100000]},"
  fi
  echo "  \"peak_kib_shipped\": $shipped_kib"
  echo "}"
} >"$RESULTS/game.json"
log "wrote $RESULTS/game.json"
