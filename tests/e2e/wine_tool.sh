#!/usr/bin/env bash
# The Windows vellamor-tool.exe under Wine against the Linux vellamor-tool:
# on the test worlds, the shipped world, tricky generated worlds, the replay
# scripts, texture decoding and bad arguments, stdout and stderr must be the
# same bytes and the exit status the same. Also checks that both Windows
# programs import only DLLs that every Windows has.
# Usage: wine_tool.sh SOURCE_DIR BUILD_DIR
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/wine_tool
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
windows_build
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT"
LINUX_TOOL=$BUILD/vellamor-tool
[ -x "$LINUX_TOOL" ] || fail "no Linux tool in $BUILD"

log "the programs import only system DLLs"
unpack_zip "$OUT/zip"
allowed='^(kernel32|user32|gdi32|opengl32|glu32|winmm|msvcrt|advapi32|shell32|ole32|ws2_32)\.dll$'
for exe in vellamor.exe vellamor-tool.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$GAMEDIR/$exe" | awk '/DLL Name:/ {print $3}' | tr 'A-Z' 'a-z')
  [ -n "$dlls" ] || fail "$exe: no imports found"
  log "$exe imports: $(echo $dlls)"
  for dll in $dlls; do
    [[ $dll =~ $allowed ]] || fail "$exe imports $dll, which a plain Windows lacks"
  done
done

wine_prefix "$OUT/prefix"
WORK=$OUT/work
mkdir -p "$WORK"
cp "$GAMEDIR/vellamor-tool.exe" "$WORK/"
cd "$WORK" || exit 1

failures=0
checked=0
# same NAME ARGS...: the tool's arguments (relative paths, run from WORK) on
# both systems; stdout, stderr and status must agree.
same() {
  local name=$1
  shift
  "$LINUX_TOOL" "$@" >"$name.linux.out" 2>"$name.linux.err"
  echo $? >"$name.linux.rc"
  wine_quiet_retry "$name.wine.out" "$name.wine.err" ./vellamor-tool.exe "$@"
  echo $? >"$name.wine.rc"
  checked=$((checked + 1))
  local part
  for part in rc out err; do
    if ! cmp -s "$name.linux.$part" "$name.wine.$part"; then
      echo "[wine] FAIL: $name: $part differs ($*)"
      diff <(od -c "$name.linux.$part") <(od -c "$name.wine.$part") | head -n 8
      failures=$((failures + 1))
    fi
  done
}

# Worlds: DIR/data/world.txt with the replay textures beside it.
world_dir() {
  mkdir -p "$1/data/textures"
  cp "$ROOT"/tests/fixtures/replays/textures/*.BMP "$1/data/textures/"
}
for txt in "$ROOT"/tests/fixtures/replays/worlds/*.txt; do
  name=$(basename "$txt" .txt)
  world_dir "$name"
  cp "$txt" "$name/data/world.txt"
done
cp -r "$ROOT/tests/fixtures/worlds/worked_example" worked_example
mkdir -p shipped
cp -r "$ROOT/data" shipped/data

# Worlds written byte by byte: line ends, Ctrl-Z, byte-order marks, numbers
# that C libraries read and print differently, counts the file cannot back.
python3 - <<'PY'
import os
tri = b"1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1\n"
def world(name, data):
    os.makedirs(os.path.join(name, "data", "textures"), exist_ok=True)
    with open(os.path.join(name, "data", "world.txt"), "wb") as f:
        f.write(data)
world("gen_crlf", (b"// intro\n\nNUMPOLLIES 3\n" + tri + b"#WALL.BMP\n\n" + tri
                   + b"#wall.bmp\n" + tri + b"#FINISH.BMP").replace(b"\n", b"\r\n"))
world("gen_ctrl_z", b"NUMPOLLIES 2\n" + tri + b"#WALL.BMP\n\x1a\n" + tri + b"#FINISH.BMP\n")
world("gen_bom", b"\xef\xbb\xbfNUMPOLLIES 1\r\n" + tri.replace(b"\n", b"\r\n") + b"#FLOOR.BMP\r\n")
world("gen_stray_cr", b"NUMPOLLIES 2\n" + tri + b"#A.BMP\r\r\n" + b"1 2 3 4 5\r\n\r\n6 7 8 9 10\r\r\n"
      b"11 12 13 14 15\n#A.BMP\r")
world("gen_numbers", b"NUMPOLLIES 4\n1.5 -2.25 +3 .5 5.\n7 junk 9\n\t-0 0 -0.0 1e3 2.5E-2 x\n#T\n"
      b"1e10 -1e-10 123456789 0.1 3.14159265358979\n1e38 1e39 -1e39 1e-45 1e-46\n"
      b"0.30000001192092896 16777217 1e-38 1.17549435e-38 3.40282347e+38\n#T\n"
      b"inf -INF nan NaN -nan\n0x1p3 0X1.8P-1 -0x10 0x.8 1e+\n"
      b"infinity 1e 5e-3x 0x 00012\nnone\n"
      b"1.000000000000000000000000001 999999999999999999999 2 3 4\n"
      b"-1.5e-7 1E0 7.E1 .0e0 9\n"
      b"123456.789 0.000123456789 -7.0000001 65504 1e7\n#FINISH.BMP\n")
world("gen_huge_count", b"NUMPOLLIES 2000000000\n" + tri + b"#A.BMP\n" + tri + b"#FINISH.BMP\n")
world("gen_truncated", b"NUMPOLLIES 5\n" + tri + b"#A.BMP\n" + tri + b"#B.BMP\n1 2 3 4 5\n")
world("gen_names", b"NUMPOLLIES 6\n" + tri + b"#a.bmp\n" + tri + b"#A.BMP\n" + tri + b"#\n"
      + tri + b"#MY WALL.BMP\n" + tri + b"#ABCDEFGHIJKLMNOPQRSTUVWXYZ.JPG\n" + tri + b"#floor.bmp\n")
world("gen_no_header", b"// nothing but a comment\nTRIANGLES 3\n")
PY

worlds=$(ls -d */ | tr -d / | grep -v '^prefix$')
log "world dumps on $(echo "$worlds" | wc -w) worlds"
for w in $worlds; do same "world_$w" world "$w"; done

log "replays"
for script in "$ROOT"/tests/fixtures/replays/scripts/*.script; do
  name=$(basename "$script" .script)
  cp "$script" "$name.script"
  same "replay_$name" replay "${name%%-*}" "$name.script"
done
cp "$ROOT/tools/routes/finish.replay" finish.replay
same replay_shipped_finish replay shipped finish.replay
printf '3 UP 0 0\n2 BOGUS 0 0\n' >bad.script
same replay_bad_script replay room bad.script
same replay_missing_script replay room no-such.script

log "texture decoding"
python3 - <<'PY'
import struct
# A 24-bit 3x2 BMP (rows padded to 12 bytes) and a PNG signature renamed .BMP.
rows = b"".join(bytes([x * 40, y * 90, 200, ] * 1) for y in range(2) for x in range(3))
padded = rows[0:9] + b"\0\0\0" + rows[9:18] + b"\0\0\0"
head = struct.pack("<2sIHHI", b"BM", 54 + len(padded), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 3, 2, 1, 24, 0, len(padded), 0, 0, 0, 0)
open("small.bmp", "wb").write(head + info + padded)
open("broken.BMP", "wb").write(b"\x89PNG\r\n\x1a\n" + b"\0" * 64)
open("empty.bmp", "wb").write(b"")
PY
n=0
convert "$ROOT/data/textures/GRASS.BMP" -quality 90 grass.jpg
for tex in "$ROOT"/data/textures/*.BMP grass.jpg small.bmp broken.BMP empty.bmp missing.bmp; do
  n=$((n + 1))
  same "decode_$n" decode "$(realpath --relative-to=. "$tex" 2>/dev/null || echo "$tex")" "decode_$n.ppm"
  if [ -f "decode_$n.ppm" ]; then
    mv "decode_$n.ppm" "decode_$n.wine.ppm"
    "$LINUX_TOOL" decode "$(realpath --relative-to=. "$tex" 2>/dev/null || echo "$tex")" "decode_$n.ppm" \
      >/dev/null 2>&1
    cmp -s "decode_$n.ppm" "decode_$n.wine.ppm" || { echo "[wine] FAIL: decode_$n: pictures differ"; failures=$((failures + 1)); }
  fi
done

log "world checks"
for w in $worlds; do same "check_$w" check "$w"; done

log "maps and shots"
# pictures NAME: the two PNGs the last command wrote agree, exactly for the
# map (drawn by our own code), within the renderer's noise for a shot.
pictures() {
  local name=$1 exact=$2 differing
  if [ "$exact" = exact ]; then
    cmp -s "$name.linux.png" "$name.wine.png" && return 0
  fi
  differing=$(compare -metric AE -fuzz 2% "$name.linux.png" "$name.wine.png" null: 2>&1)
  if [ "$exact" = exact ] || [ "${differing%%.*}" -gt 800 ]; then
    echo "[wine] FAIL: $name: the pictures differ ($differing pixels)"
    failures=$((failures + 1))
  fi
}
picture_of() {
  local name=$1 command=$2 dir=$3
  shift 3
  "$LINUX_TOOL" "$command" "$dir" "$name.linux.png" "$@" >"$name.linux.out" 2>"$name.linux.err"
  echo $? >"$name.linux.rc"
  wine_quiet_retry "$name.wine.out" "$name.wine.err" ./vellamor-tool.exe "$command" "$dir" "$name.wine.png" "$@"
  echo $? >"$name.wine.rc"
  checked=$((checked + 1))
  for part in rc out err; do
    cmp -s "$name.linux.$part" "$name.wine.$part" ||
      { echo "[wine] FAIL: $name: $part differs"; failures=$((failures + 1)); }
  done
}
picture_of map_room map room
pictures map_room exact
picture_of map_shipped map shipped --route finish.replay
pictures map_shipped exact
picture_of shot_room shot room --size 320x240
pictures shot_room near
picture_of shot_shipped_walk shot shipped --script room-tour.script
pictures shot_shipped_walk near

log "world folders that hold FIFOs, devices and names that climb out"
tri=$'1 0 1 0 0\n2 0 2 1 0\n3 0 3 1 1'
for name in hostile_fifo_world hostile_zero_world hostile_fifo_texture hostile_names; do
  world_dir "$name"
done
mkfifo hostile_fifo_world/data/world.txt
ln -s /dev/zero hostile_zero_world/data/world.txt
printf 'NUMPOLLIES 1\n%s\n#PIPE.BMP\n' "$tri" > hostile_fifo_texture/data/world.txt
mkfifo hostile_fifo_texture/data/textures/PIPE.BMP
printf 'NUMPOLLIES 4\n%s\n#../world.txt\n%s\n#../../../../dev/tty\n%s\n#WALL.BMP \n%s\n#wall.bmp.\n' \
  "$tri" "$tri" "$tri" "$tri" > hostile_names/data/world.txt
for name in hostile_fifo_world hostile_zero_world hostile_fifo_texture hostile_names; do
  same "world_$name" world "$name"
done

log "write failures"
wine ./vellamor-tool.exe world room > /dev/full 2> full_world.err
status=$?
[ $status -eq 2 ] && grep -qF 'vellamor-tool world: cannot write the standard output' full_world.err ||
  { echo "[wine] FAIL: world > /dev/full: status $status, $(cat full_world.err)"; failures=$((failures + 1)); }
for command in map shot; do
  wine ./vellamor-tool.exe $command room 'Z:\dev\full' > /dev/null 2> "full_$command.err"
  status=$?
  [ $status -eq 2 ] && grep -qF "vellamor-tool $command: cannot write Z:\dev\full" "full_$command.err" ||
    { echo "[wine] FAIL: $command to Z:\dev\full: status $status, $(cat "full_$command.err")"; failures=$((failures + 1)); }
done

log "no display"
# Without one Wine makes no window and so no GL context: the tool must say
# so, not blame a good world.
env -u DISPLAY wine ./vellamor-tool.exe check room > no_display.out 2> no_display.err
status=$?
[ $status -eq 2 ] && grep -qF 'vellamor-tool: cannot create a hidden window' no_display.err &&
  ! grep -q NUMPOLLIES no_display.out no_display.err ||
  { echo "[wine] FAIL: check without a display: status $status, $(cat no_display.out no_display.err)"
    failures=$((failures + 1)); }

log "arguments"
same args_none
same args_unknown bogus
same args_world_missing world no-such-folder
same args_replay_help replay --help

log "$checked comparisons, $failures failures"
[ "$failures" -eq 0 ] || fail "the Windows tool and the Linux tool disagree"
log "all Windows tool checks passed"
