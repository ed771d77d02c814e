#!/usr/bin/env bash
# The game installed with cmake --install into a scratch prefix and started
# through bin/vellamor from another folder: it finds its data, shows the
# textured maze and ends with Esc. Screenshots in BUILD/e2e-artifacts/installed.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/installed
mkdir -p "$OUT"
rm -f "$OUT"/*.png
source "$(dirname "$0")/lib/play.sh"
own_display 1024x768 "$@"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
prefix="$WORK/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$OUT/install.log" 2>&1 || fail "cmake --install failed"
for f in bin/vellamor bin/vellamor-tool share/vellamor/data/world.txt \
    share/vellamor/data/textures/FINISH.BMP share/vellamor/data/sounds/Sottofondo.wav \
    share/applications/vellamor.desktop share/icons/hicolor/64x64/apps/vellamor.png; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/vellamor" ] || fail "bin/vellamor is not executable"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/vellamor.desktop" || fail "the desktop entry is not valid"
fi
"$prefix/bin/vellamor-tool" world "$prefix/share/vellamor" >/dev/null || fail "the installed tool cannot read the installed world"

log "start the installed game from another folder"
mkdir -p "$WORK/elsewhere"
cd "$WORK/elsewhere" || exit 1
"$prefix/bin/vellamor" >"$OUT/game.log" 2>&1 &
pid=$!
answer_box 'Start FullScreen\?' no
xdotool mousemove 512 384
wid=$(wait_window '^(Vellamor|FPS: [0-9]+)$' 30) || fail "no game window"
wait_running >/dev/null
[ "$BOXES" = 0 ] || fail "$BOXES box(es) before play: the data was not found"
focus_game "$wid"
sleep 2
shot maze
n=$(colours "$OUT/maze.png")
log "maze shows $n colours"
[ "$n" -gt 1000 ] || fail "the maze looks flat: $n colours"
press Escape
wait_exit "$pid" 20
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Esc"
log "all installed-game checks passed"
