#!/usr/bin/env bash
# The hostile picture table (lib/hostile_pictures.sh) against the Windows
# vellamor-tool.exe under Wine: each row ends, without hanging, with the exit status
# and message it has on Linux, the program able to write to no more than
# 512 MB (Wine itself takes more address space than the Linux rows allow).
# Usage: wine_hostile_pictures.sh SOURCE_DIR BUILD_DIR
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/wine_hostile_pictures
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
HOSTILE_LIMIT=--data=536870912
source "$(dirname "$0")/lib/hostile_pictures.sh"
windows_build
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT"
unpack_zip "$OUT/zip"
wine_prefix "$OUT/prefix"
WORK=$OUT/work
mkdir -p "$WORK"
cp "$GAMEDIR/vellamor-tool.exe" "$WORK/"
cp -r "$GAMEDIR/data" "$WORK/data"
cd "$WORK" || exit 1
make_hostile_pictures
# A first run, so the rows time the tool and not Wine loading its DLLs.
wine ./vellamor-tool.exe --help > /dev/null 2>&1

# From here on a failing row is counted, and the others still run.
failures=0
fail() {
  echo "[wine] FAIL: $*"
  failures=$((failures + 1))
}
rows=0
while IFS='|' read -r file want words; do
  rm -rf out
  run_hostile_row "from-image $file" "$want" "$words" wine ./vellamor-tool.exe from-image "$file" out
  rows=$((rows + 1))
done <<< "$HOSTILE_PICTURES"
log "$rows pictures, $failures failures"
[ "$failures" -eq 0 ] || { echo "[e2e] FAIL: the Windows tool's picture table" >&2; exit 1; }
log "all hostile pictures refused under Wine as on Linux"
