# Helpers of the end-to-end scripts that drive the real game in an X display
# with xdotool. Sourced; expects ROOT (source tree) and OUT (artifact folder).

# own_display SCREEN ARGS...: runs the calling script again inside a virtual
# X server of its own, SCREEN (e.g. 1024x768) at 24 bits, unless it already is.
own_display() {
  local screen=$1
  shift
  if [ -z "${VELLAMOR_E2E_DISPLAY:-}" ]; then
    exec env VELLAMOR_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 ${screen}x24" bash "$0" "$@"
  fi
}

source "$(dirname "${BASH_SOURCE[0]}")/hang_guard.sh"

log() { echo "[e2e] $*"; }
fail() {
  echo "[e2e] FAIL: $*" >&2
  # The game under test must not outlive the script that failed.
  [ -n "${pid:-}" ] && kill -9 "$pid" 2>/dev/null
  [ -n "${OUT:-}" ] && import -window root "$OUT/failure.png" 2>/dev/null
  echo "[e2e] windows on the display:" >&2
  xdotool search --name '.' 2>/dev/null | while read -r w; do
    echo "  $w '$(xdotool getwindowname "$w" 2>/dev/null)'" \
      "$(xwininfo -id "$w" 2>/dev/null | grep -o 'Is[A-Za-z]*')" >&2
  done
  exit 1
}

# wait_window PATTERN [SECONDS]: prints the id of the first visible window
# whose name matches PATTERN (an extended regular expression).
wait_window() {
  local pattern=$1 seconds=${2:-20} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# wait_title ID PATTERN [SECONDS]: waits until the title of window ID matches
# PATTERN (a bash regular expression); TITLE holds the last title read.
wait_title() {
  local id=$1 pattern=$2 seconds=${3:-5}
  for _ in $(seq $((seconds * 10))); do
    TITLE=$(xdotool getwindowname "$id" 2>/dev/null)
    [[ $TITLE =~ $pattern ]] && return 0
    sleep 0.1
  done
  return 1
}

# geometry ID: sets GX GY GW GH from xwininfo (absolute position, size).
geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  GX=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
  GY=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
  GW=$(echo "$info" | awk '/Width:/ {print $2}')
  GH=$(echo "$info" | awk '/Height:/ {print $2}')
}

# answer_box CAPTION yes|no|ok [X Y]: waits for the message box with that
# caption and clicks the button. Buttons sit centred on the bottom row; Yes
# and No stand side by side, 90 pixels from centre to centre. The box is first
# moved so that the button lies on screen point X Y, by default the cursor
# home of mouse look (512, 384): the pointer then never leaves home, so the
# game's view does not turn when it resumes right after the click.
answer_box() {
  local caption=$1 button=$2 px=${3:-512} py=${4:-384} id bx by
  id=$(wait_window "^${caption}\$" 30) || fail "no message box '$caption'"
  # Let the box place and draw itself; a click before that is lost.
  sleep 0.5
  geometry "$id" || fail "message box '$caption' vanished"
  by=$((GH - 28))
  case $button in
    yes) bx=$((GW / 2 - 45)) ;;
    no) bx=$((GW / 2 + 45)) ;;
    ok) bx=$((GW / 2)) ;;
  esac
  xdotool windowmove "$id" $((px - bx)) $((py - by))
  sleep 0.3
  # One click only: the next box may take over the same window id at once,
  # so "still there" cannot tell a lost click from the next question.
  xdotool mousemove "$px" "$py" click 1
  sleep 0.3
}

# press KEY [SECONDS]: holds a key long enough for the game's frames to see it.
press() {
  xdotool keydown "$1"
  sleep "${2:-0.25}"
  xdotool keyup "$1"
}

shot() { import -window root "$OUT/$1.png"; }

# colours FILE: the number of distinct colours in a screenshot.
colours() { convert "$1" -format '%k' info:; }

# differ A B [REGION]: the number of pixels that differ between two shots,
# optionally within a crop geometry such as 400x200+0+300.
differ() {
  local a=$1 b=$2 region=${3:-}
  if [ -n "$region" ]; then
    convert "$a" -crop "$region" +repage "$OUT/.a.png"
    convert "$b" -crop "$region" +repage "$OUT/.b.png"
    a="$OUT/.a.png"
    b="$OUT/.b.png"
  fi
  compare -metric AE -fuzz 2% "$a" "$b" null: 2>&1 | awk '{print int($1)}'
}

# wait_exit PID SECONDS: waits for the game to end; sets EXIT_STATUS to its
# status, or to "timeout" after killing it.
wait_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      EXIT_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  EXIT_STATUS=timeout
}

# wait_running: after a window creation the texture loads may show message
# boxes (each JPEG first meets the BMP decoder, which says so); answers every
# "Error" box until the main loop runs, which the "FPS: N" title shows.
# Prints the game window's id and sets BOXES to the number of boxes answered.
wait_running() {
  local id title
  BOXES=0
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      answer_box Error ok
      BOXES=$((BOXES + 1))
      continue
    fi
    id=$(xdotool search --onlyvisible --name '^FPS: [0-9]+$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  fail "the game did not start running"
}

# focus_game ID: gives the game window the keyboard and puts the pointer on
# the cursor home of mouse look, so the view does not turn by itself.
focus_game() {
  xdotool mousemove 512 384
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# black_percent FILE REGION: the share of (nearly) black pixels in a region,
# in whole percent. The sky above the walls is the black clear colour.
black_percent() {
  convert "$1" -crop "$2" +repage -fuzz 4% -fill white +opaque black \
    -format '%[fx:int(100*(1-mean)+0.5)]' info:
}

# floor_world TEXTURE: prints a world file of one floor under the start, both
# of its triangles wearing TEXTURE.
floor_world() {
  cat <<W
NUMPOLLIES 2
-3 0 -6 0 1
-3 0 2 0 0
3 0 2 1 0
#$1
-3 0 -6 0 1
3 0 2 1 0
3 0 -6 1 1
#$1
W
}
