#!/usr/bin/env bash
# The Windows zip's maze pieces under Wine: vellamor-tool.exe maze writes the
# same bytes as the Linux tool for the same seed and size, from the shipped
# data beside it, for four chosen mazes and for 200 seeds; README.txt and
# "New maze.bat" have CR LF line ends, and README.txt names only files that
# are in the zip.
# Usage: wine_maze.sh SOURCE_DIR BUILD_DIR
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/wine_maze
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
windows_build
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT"
LINUX_TOOL=$BUILD/vellamor-tool
[ -x "$LINUX_TOOL" ] || fail "no Linux tool in $BUILD"
unpack_zip "$OUT/zip"

log "the player's texts"
for text in README.txt "New maze.bat"; do
  [ -f "$GAMEDIR/$text" ] || fail "the zip holds no $text"
  lines=$(wc -l <"$GAMEDIR/$text")
  crlf=$(grep -c $'\r$' "$GAMEDIR/$text")
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] || fail "$text: $crlf of $lines lines end in CR LF"
done
# Every file the README names by a path, or as a program or batch file, is in
# the zip (names that stand for the player's own files, such as
# "#TEXTURE.BMP" and my.png, are not paths and are not taken).
names=$(tr -d '\r' <"$GAMEDIR/README.txt" |
  grep -oE '([A-Za-z0-9_.-]+\\)+[A-Za-z0-9_.-]+\.[A-Za-z0-9]+|New maze\.bat|[A-Za-z0-9_-]+\.(exe|bat)' |
  sort -u)
[ -n "$names" ] || fail "README.txt names no file at all"
for name in $(echo "$names" | tr ' ' '?'); do
  path=$(echo "$name" | tr '?\\' ' /')
  [ -e "$GAMEDIR/$path" ] || fail "README.txt names '$path', which is not in the zip"
done

log "maze bytes under Wine"
wine_prefix "$OUT/prefix"
cd "$GAMEDIR" || exit 1
for args in "--seed 7" "--seed 1 --size 2x2" "--seed 18446744073709551615 --size 29x29 --stairs 20" \
    "--seed 424242 --size 17x5 --stairs 6"; do
  name=$(echo "$args" | tr -c 'A-Za-z0-9\n' '_')
  # shellcheck disable=SC2086
  wine ./vellamor-tool.exe maze "mazes\\$name" $args >"$OUT/$name.wine.out" 2>"$OUT/$name.wine.err" ||
    fail "vellamor-tool.exe maze $args: $(cat "$OUT/$name.wine.err")"
  # shellcheck disable=SC2086
  "$LINUX_TOOL" maze "$OUT/linux/$name" $args >"$OUT/$name.linux.out" || fail "the Linux tool: maze $args"
  diff -r "$OUT/linux/$name" "mazes/$name" >"$OUT/$name.diff" || fail "maze $args differs under Wine (see $OUT/$name.diff)"
done

# Two hundred seeds over every width, height and stair count: the world and
# its route are the bytes a player shares, so only they are kept and compared.
log "200 seeds under Wine"
for seed in $(seq 1 200); do
  args="--seed $seed --size $((2 + seed % 28))x$((2 + seed * 7 % 28)) --stairs $((seed % 21))"
  # shellcheck disable=SC2086
  wine ./vellamor-tool.exe maze "seeds\\$seed" $args >/dev/null 2>"$OUT/seed.wine.err" ||
    fail "vellamor-tool.exe maze $args: $(cat "$OUT/seed.wine.err")"
  # shellcheck disable=SC2086
  "$LINUX_TOOL" maze "$OUT/seeds/$seed" $args >/dev/null || fail "the Linux tool: maze $args"
  for file in data/world.txt route.replay; do
    cmp -s "$OUT/seeds/$seed/$file" "seeds/$seed/$file" || fail "maze $args: $file differs under Wine"
  done
  rm -rf "$OUT/seeds/$seed" "seeds/$seed"
done
log "all Wine maze checks passed"
