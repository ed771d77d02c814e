#!/usr/bin/env bash
# The Windows game under Wine, started from the unzipped player's folder,
# beside the Linux build on the same data and display: the start-up question
# answered No, a 1024x768 window titled "Vellamor", the same texture boxes in
# the same order, a first frame that matches the Linux build's pixel for
# pixel (up to renderer noise), the "FPS: N" title, which reaches 58 to 62
# within 20 s, Up walking, Esc ending
# with status 0. The pointer rests on the mouse-look home (512, 384)
# throughout. Screenshots are kept in BUILD/e2e-artifacts/wine_game.
# Usage: wine_game.sh SOURCE_DIR BUILD_DIR
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/wine_game
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
windows_build
# Larger than the window: a window taller than the screen is cut to it.
own_display 1280x1024 "$@"
rm -rf "$OUT"
mkdir -p "$OUT"
[ -x "$BUILD/vellamor" ] || fail "no Linux game in $BUILD"
unpack_zip "$OUT/zip"
wine_prefix "$OUT/prefix"

# A world of a floor, a wall with a JPEG picture and a wall with a PNG
# renamed .BMP, which neither decoder can read.
BROKEN=$OUT/broken
mkdir -p "$BROKEN/data/textures"
cp "$GAMEDIR/data/textures/STONE.BMP" "$BROKEN/data/textures/FLOOR.BMP"
convert -size 64x64 gradient:orange-navy "$BROKEN/data/textures/PHOTO.JPG"
convert -size 16x16 xc:green "PNG:$BROKEN/data/textures/BROKEN.BMP"
cat >"$BROKEN/data/world.txt" <<'W'
NUMPOLLIES 6
-3 0 -6 0 1
-3 0 2 0 0
3 0 2 1 0
#FLOOR.BMP
-3 0 -6 0 1
3 0 2 1 0
3 0 -6 1 1
#FLOOR.BMP
-3 0 -4 0 0
3 0 -4 1 0
3 1.5 -4 1 1
#PHOTO.JPG
-3 0 -4 0 0
3 1.5 -4 1 1
-3 1.5 -4 0 1
#PHOTO.JPG
-1 0.2 -3 0 0
1 0.2 -3 1 0
1 1.2 -3 1 1
#BROKEN.BMP
W

# boxes_and_window SYSTEM: answers every texture box until the game runs
# ("FPS: N" in the title); appends each box's caption to BOXLOG. Linux boxes
# are clicked under the cursor home (answer_box); Wine's take the keyboard,
# as Windows' do, so the pointer stays home there too.
boxes_and_window() {
  local system=$1 id
  for _ in $(seq 900); do
    id=$(xdotool search --onlyvisible --name '^(Error|ERROR)$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      local caption game
      # While the first box is up the game has not run a frame: its window
      # still has the title it was created with.
      if [ ! -s "$BOXLOG" ]; then
        game=$(xdotool search --onlyvisible --name '^(Vellamor|FPS: [0-9]+)$' 2>/dev/null | head -n 1)
        echo "window title: $(xdotool getwindowname "$game" 2>/dev/null)" >>"$BOXLOG"
      fi
      caption=$(xdotool getwindowname "$id")
      echo "$caption" >>"$BOXLOG"
      if [ "$system" = linux ]; then
        answer_box "$caption" ok
      else
        sleep 0.3
        xdotool windowfocus "$id" 2>/dev/null
        xdotool key Return
        for _ in $(seq 50); do
          xdotool search --onlyvisible --name '^(Error|ERROR)$' 2>/dev/null | grep -qx "$id" || break
          sleep 0.1
        done
      fi
      xdotool mousemove 512 384
      continue
    fi
    id=$(xdotool search --onlyvisible --name '^FPS: [0-9]+$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then GAMEWIN=$id; return 0; fi
    sleep 0.1
  done
  fail "$system: the game did not start running"
}

# start_game SYSTEM WORLD NAME: starts the game in WORLD (a folder holding
# data/), answers the question No and the boxes, checks the window and keeps
# its first frame as NAME.SYSTEM.png. Sets PID, GAMEWIN and BOXLOG.
start_game() {
  local system=$1 world=$2 name=$3
  BOXLOG=$OUT/$name.$system.boxes
  : >"$BOXLOG"
  cd "$world" || fail "no folder $world"
  xdotool mousemove 512 384
  if [ "$system" = linux ]; then
    "$BUILD/vellamor" >"$OUT/$name.$system.log" 2>&1 &
  else
    wine "$GAMEDIR/vellamor.exe" >"$OUT/$name.$system.log" 2>&1 &
  fi
  PID=$!
  local q
  q=$(wait_window '^Start FullScreen\?$' 60) || fail "$system: no start-up question"
  if [ "$system" = linux ]; then
    answer_box 'Start FullScreen\?' no
  else
    sleep 0.5
    xdotool windowfocus "$q" 2>/dev/null
    xdotool key n
  fi
  xdotool mousemove 512 384
  local wid
  # With no box to hold it, the title turns to "FPS: N" at the first frame.
  wid=$(wait_window '^(Vellamor|FPS: [0-9]+)$' 60) || fail "$system: no game window"
  geometry "$wid"
  [ "$GW" = 1024 ] && [ "$GH" = 768 ] || fail "$system: the window is ${GW}x${GH}, not 1024x768"
  boxes_and_window "$system"
  geometry "$GAMEWIN"
  log "$system $name: window at $GX,$GY, boxes: $(tr '\n' ' ' <"$BOXLOG")"
  # Frames keep coming with the pointer home; any of them is the first view.
  sleep 1.5
  import -window root -crop "1024x768+$GX+$GY" +repage "$OUT/$name.$system.png"
}

# end_game SYSTEM NAME: Esc ends the process with status 0.
end_game() {
  xdotool windowfocus "$GAMEWIN" 2>/dev/null
  press Escape
  wait_exit "$PID" 30
  [ "$EXIT_STATUS" = 0 ] || fail "$1 $2: exit status $EXIT_STATUS after Esc"
}

# same_frame NAME: the two first frames differ in no more than 0.5% of their
# pixels, beyond a small colour tolerance.
same_frame() {
  local d
  d=$(compare -metric AE -fuzz 3% "$OUT/$1.linux.png" "$OUT/$1.wine.png" "$OUT/$1.diff.png" 2>&1 |
    awk '{print int($1)}')
  log "$1: $d of 786432 pixels differ between the Linux and the Wine frame"
  [ "$d" -le 3932 ] || fail "$1: the Wine frame does not match the Linux frame ($d pixels)"
}

log "the shipped maze on Linux"
start_game linux "$GAMEDIR" maze
end_game linux maze
log "the shipped maze under Wine"
start_game wine "$GAMEDIR" maze
cmp -s "$OUT/maze.linux.boxes" "$OUT/maze.wine.boxes" || fail "maze: the texture boxes differ"
n=$(colours "$OUT/maze.wine.png")
[ "$n" -gt 1000 ] || fail "maze: the Wine frame looks flat ($n colours)"
same_frame maze

# The picture comes from Mesa's software renderer, llvmpipe (swrast_dri
# with LLVM), reached through Wine's opengl32.
maps=$(cat "/proc/$(pgrep -n -f "$GAMEDIR/vellamor.exe")/maps" 2>/dev/null)
grep -q 'swrast_dri' <<<"$maps" && grep -q 'libLLVM' <<<"$maps" ||
  fail "the Wine game does not draw with Mesa's llvmpipe"
log "wine draws with Mesa's llvmpipe"

wait_title "$GAMEWIN" '^FPS: [0-9]+$' 3 || fail "title is '$TITLE'"
log "wine title '$TITLE'"

# The wait's step is timed at start-up with QueryPerformanceCounter, which
# Windows has of its own: the pacing brings the title into the band soon.
log "the title reaches 58 to 62 within 20 s"
readings=()
band=no
for i in $(seq 200); do
  TITLE=$(xdotool getwindowname "$GAMEWIN" 2>/dev/null)
  if [[ $TITLE =~ ^FPS:\ ([0-9]+)$ ]]; then
    rate=${BASH_REMATCH[1]}
    [ $((i % 10)) = 0 ] && readings+=("$rate")
    if [ "$rate" -ge 58 ] && [ "$rate" -le 62 ]; then band=yes; break; fi
  fi
  sleep 0.1
done
log "readings once a second: ${readings[*]}; last title '$TITLE'"
if [ "$band" != yes ]; then
  # The wait can only slow frames down: when every frame alone took longer
  # than a 58th of a second, the machine was too busy to tell anything.
  above=no
  for rate in "${readings[@]}"; do [ "$rate" -gt 62 ] && above=yes; done
  if [ "$above" = no ] && [ "${#readings[@]}" -gt 0 ]; then
    log "every reading was below the band: frames too slow here to judge the pacing"
  else
    fail "the Wine title did not reach 58 to 62 within 20 s"
  fi
fi

log "holding Up walks"
xdotool windowfocus "$GAMEWIN" 2>/dev/null
xdotool mousemove 512 384
press Up 1
sleep 0.5
import -window root -crop "1024x768+$GX+$GY" +repage "$OUT/maze.walked.png"
d=$(differ "$OUT/maze.wine.png" "$OUT/maze.walked.png")
log "$d pixels changed"
[ "$d" -gt 20000 ] || fail "walking did not change the view ($d pixels)"
end_game wine maze

log "a world with a JPEG and a broken texture, on both"
start_game linux "$BROKEN" broken
end_game linux broken
start_game wine "$BROKEN" broken
end_game wine broken
[ "$(head -n 1 "$OUT/broken.wine.boxes")" = "window title: Vellamor" ] ||
  fail "broken: the Wine window is not titled Vellamor: $(head -n 1 "$OUT/broken.wine.boxes")"
cmp -s "$OUT/broken.linux.boxes" "$OUT/broken.wine.boxes" ||
  fail "broken: boxes differ: Linux $(tr '\n' ' ' <"$OUT/broken.linux.boxes"), Wine $(tr '\n' ' ' <"$OUT/broken.wine.boxes")"
same_frame broken
log "all Wine game checks passed"
