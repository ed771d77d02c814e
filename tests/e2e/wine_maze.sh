#!/usr/bin/env bash
# The Windows zip's maze pieces under Wine: vellamor-tool.exe maze writes the
# same bytes as the Linux tool for the same seed and size, from the shipped
# data beside it, for four chosen mazes, in a folder named in UTF-8 (refused
# when it holds a world, replaced with --force) and for 200 seeds; "New
# maze.bat" takes its seed as data; README.txt and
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
  wine_quiet_retry "$OUT/$name.wine.out" "$OUT/$name.wine.err" ./vellamor-tool.exe maze "mazes\\$name" $args ||
    fail "vellamor-tool.exe maze $args: exit $?: $(cat "$OUT/$name.wine.err")"
  # shellcheck disable=SC2086
  "$LINUX_TOOL" maze "$OUT/linux/$name" $args >"$OUT/$name.linux.out" || fail "the Linux tool: maze $args"
  diff -r "$OUT/linux/$name" "mazes/$name" >"$OUT/$name.diff" || fail "maze $args differs under Wine (see $OUT/$name.diff)"
done

# Names are UTF-8 as on Linux: a maze made in, printed and checked under a
# folder whose name is beyond any one ANSI code page.
log "a maze in a folder named in UTF-8, refused and then forced over"
uni="ünïcødé 迷路"
"$LINUX_TOOL" maze "$OUT/linux/seven" --seed 7 >/dev/null || fail "the Linux tool: maze --seed 7"
"$LINUX_TOOL" maze "$OUT/linux/eight" --seed 8 >/dev/null || fail "the Linux tool: maze --seed 8"
wine ./vellamor-tool.exe maze "$uni" --seed 7 >"$OUT/uni.out" 2>"$OUT/uni.err" ||
  fail "maze into $uni: $(cat "$OUT/uni.err")"
[ "$(cat "$OUT/uni.out")" = "seed 7: a 12x12 maze with 416 triangles in $uni" ] || fail "maze into $uni printed $(cat "$OUT/uni.out")"
diff -r "$OUT/linux/seven" "$uni" >"$OUT/uni.diff" || fail "the maze in $uni is not seed 7's (see $OUT/uni.diff)"
wine ./vellamor-tool.exe check "$uni" >"$OUT/uni-check.out" 2>&1 || fail "check $uni: $(cat "$OUT/uni-check.out")"
before=$(cd "$uni" && find . -type f | LC_ALL=C sort | xargs -d '\n' md5sum)
wine ./vellamor-tool.exe maze "$uni" --seed 8 >/dev/null 2>"$OUT/uni-refused.err"
[ $? -eq 2 ] && grep -qF "$uni\data\world.txt already holds a world" "$OUT/uni-refused.err" ||
  fail "a second maze over $uni: $(cat "$OUT/uni-refused.err")"
[ "$(cd "$uni" && find . -type f | LC_ALL=C sort | xargs -d '\n' md5sum)" = "$before" ] || fail "the refused maze changed $uni"
wine ./vellamor-tool.exe maze "$uni" --seed 8 --force >/dev/null 2>"$OUT/uni-forced.err" ||
  fail "maze --force over $uni: $(cat "$OUT/uni-forced.err")"
diff -r "$OUT/linux/eight" "$uni" >/dev/null || fail "maze --force over $uni did not write seed 8's maze"
[ -z "$(find "$uni" -name '.*.new')" ] || fail "maze --force left temporary files"

# "New maze.bat" from a command prompt, with a harmless program standing in
# for the game: seeds holding & or | stay data, a second spelling of a seed
# is refused, and the same seed plays its maze again.
log "New maze.bat takes its seed as data"
bat="$OUT/bat"
mkdir -p "$bat"
cp -r ./vellamor-tool.exe ./data "New maze.bat" "$bat/"
cp "$WINEPREFIX/drive_c/windows/system32/hostname.exe" "$bat/vellamor.exe"
printf '@echo off\r\ncall "New maze.bat" "7&echo PWNED>pwned1.txt"\r\ncall "New maze.bat" "7|echo PWNED>pwned2.txt"\r\ncall "New maze.bat" "7>pwned3.txt"\r\ncall "New maze.bat" 0007\r\ncall "New maze.bat" 7\r\ncall "New maze.bat" 7\r\n' >"$bat/drive.bat"
(cd "$bat" && wine cmd /c drive.bat </dev/null >"$OUT/bat.out" 2>&1)
tr -d '\r' <"$OUT/bat.out" >"$OUT/bat.txt"
ls "$bat" | grep -q pwned && fail "a seed ran as a command: $(ls "$bat")"
[ "$(ls "$bat/mazes")" = 7 ] || fail "New maze.bat made the folders $(ls "$bat/mazes" | tr '\n' ' ')"
[ "$(grep -c -- '--seed takes a whole number' "$OUT/bat.txt")" = 4 ] || fail "New maze.bat did not refuse four seeds: $(cat "$OUT/bat.txt")"
grep -q 'seed 7: a 12x12 maze' "$OUT/bat.txt" && grep -q 'seed 7: mazes\\7 already holds this maze' "$OUT/bat.txt" ||
  fail "New maze.bat 7, twice: $(cat "$OUT/bat.txt")"
diff -r "$OUT/linux/seven" "$bat/mazes/7" >/dev/null || fail "New maze.bat 7 is not seed 7's maze"

# Two hundred seeds over every width, height and stair count: the world and
# its route are the bytes a player shares, so only they are kept and compared.
log "200 seeds under Wine"
for seed in $(seq 1 200); do
  args="--seed $seed --size $((2 + seed % 28))x$((2 + seed * 7 % 28)) --stairs $((seed % 21))"
  # shellcheck disable=SC2086
  wine_quiet_retry /dev/null "$OUT/seed.wine.err" ./vellamor-tool.exe maze "seeds\\$seed" $args ||
    fail "vellamor-tool.exe maze $args: exit $?: $(cat "$OUT/seed.wine.err")"
  # shellcheck disable=SC2086
  "$LINUX_TOOL" maze "$OUT/seeds/$seed" $args >/dev/null || fail "the Linux tool: maze $args"
  for file in data/world.txt route.replay; do
    cmp -s "$OUT/seeds/$seed/$file" "seeds/$seed/$file" || fail "maze $args: $file differs under Wine"
  done
  rm -rf "$OUT/seeds/$seed" "seeds/$seed"
done
log "all Wine maze checks passed"
