# The game's boxes answered from the keyboard as a new player would: on the
# start-up question Esc does nothing, `n` opens a window, `y` full screen,
# Tab then Return is No; a texture box is waved off with Esc and the game
# runs on. The same checks for the Linux build and, under Wine, for the
# Windows one, except Esc on the question: Windows ignores it on a box
# without Cancel, but Wine 8 takes it as Cancel, and the game then goes
# full screen. Sourced after lib/play.sh; expects OUT and WORK.

# box_world: a world in WORK whose floor texture is missing, so its box comes
# up at every window creation.
box_world() {
  mkdir -p "$WORK/data/textures"
  floor_world GONE.BMP >"$WORK/data/world.txt"
}

# to_box ID: Wine's boxes take the keyboard once focused; the port's box
# takes the focus itself, which is part of what is checked.
to_box() {
  [ "$SYSTEM" = wine ] && xdotool windowfocus "$1" 2>/dev/null
  return 0
}

# start NAME: starts the game in WORK and waits for its question.
start() {
  cd "$WORK" || exit 1
  if [ "$SYSTEM" = wine ]; then
    wine "$GAMEDIR/vellamor.exe" >"$OUT/$1.log" 2>&1 &
  else
    "$BUILD/vellamor" >"$OUT/$1.log" 2>&1 &
  fi
  pid=$!
  QUESTION=$(wait_window '^Start FullScreen\?$' 60) || fail "$SYSTEM $1: no start-up question"
  sleep 0.5
  to_box "$QUESTION"
}

# texture_box NAME: the missing texture's box, waved off with Esc.
texture_box() {
  local id
  id=$(wait_window '^ERROR$' 30) || fail "$SYSTEM $1: no texture box"
  sleep 0.3
  shot "$SYSTEM.$1.texture_box"
  to_box "$id"
  xdotool key Escape
  for _ in $(seq 50); do
    xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || break
    sleep 0.1
  done
  xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && fail "$SYSTEM $1: Esc did not answer the texture box"
}

# played NAME full|framed: the game runs (the "FPS: N" title) full screen or
# in a framed window, then Esc ends it with status 0.
played() {
  local wid=
  for _ in $(seq 300); do
    wid=$(xdotool search --onlyvisible --name '^FPS: [0-9]+$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "$SYSTEM $1: the game did not start running"
  geometry "$wid"
  log "$SYSTEM $1: window ${GW}x${GH} at $GX,$GY"
  if [ "$2" = full ]; then
    [ "$GX,$GY,$GW,$GH" = "0,0,1024,768" ] || fail "$SYSTEM $1: not full screen: ${GW}x${GH} at $GX,$GY"
  else
    [ "$GX,$GY" != "0,0" ] || fail "$SYSTEM $1: full screen where a window was asked for"
  fi
  focus_game "$wid"
  press Escape
  wait_exit "$pid" 30
  [ "$EXIT_STATUS" = 0 ] || fail "$SYSTEM $1: exit status $EXIT_STATUS after Esc"
}

# box_key_checks linux|wine
box_key_checks() {
  SYSTEM=$1
  box_world
  log "$SYSTEM: n answers No"
  start no
  shot "$SYSTEM.no.question"
  if [ "$SYSTEM" = linux ]; then
    xdotool key Escape
    sleep 0.5
    xwininfo -id "$QUESTION" 2>/dev/null | grep -q IsViewable || fail "$SYSTEM: Esc answered the start-up question"
  fi
  xdotool key n
  texture_box no
  played no framed

  log "$SYSTEM: y answers Yes"
  start yes
  xdotool key y
  texture_box yes
  played yes full

  log "$SYSTEM: Tab moves to No and Return presses it"
  start tab
  xdotool key Tab
  sleep 0.3
  shot "$SYSTEM.tab.question"
  xdotool key Return
  texture_box tab
  played tab framed
  log "$SYSTEM: all box-key checks passed"
}
