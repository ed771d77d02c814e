#!/usr/bin/env bash
# The game started where there is no display: one line naming the cause, then
# the game's own messages as the boxes it cannot show, and exit status 0.
set -u
ROOT=$1
BUILD=$2
cd "$ROOT" || exit 1
failed=0
check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"; echo "  expected: $2"; echo "  got:      $3"; failed=1
  fi
}

err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$BUILD/vellamor" 2>&1 >/dev/null)
check "exit status without DISPLAY" 0 "$?"
check "stderr without DISPLAY" "vellamor: no display to open a window on: DISPLAY is not set (nor WAYLAND_DISPLAY)
Start FullScreen?: Schermo intero?
ERROR: Window Creation Error." "$err"

# A display that does not answer is named, with the reason SDL gives.
err=$(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9876 "$BUILD/vellamor" 2>&1 >/dev/null)
check "exit status with a dead DISPLAY" 0 "$?"
check "first line with a dead DISPLAY" "vellamor: cannot open the display :9876:" "$(echo "$err" | head -n 1 | sed "s/\(:9876:\).*/\1/")"
check "lines with a dead DISPLAY" 3 "$(echo "$err" | wc -l)"
[ $failed -eq 0 ] && echo "no_display: all checks passed"
exit $failed
