#!/usr/bin/env bash
# vellamor-tool replay against a separate model of the motion rules: every
# script under tests/fixtures/replays/scripts runs on its world (the name up
# to the first '-') through both, and the CSVs must agree row by row.
set -u
SOURCE_DIR=$1
BUILD_DIR=$2
TOOL="$BUILD_DIR/vellamor-tool"
MODEL="$SOURCE_DIR/tests/e2e/motion_model.py"
FIXTURES="$SOURCE_DIR/tests/fixtures/replays"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

failures=0
scripts=0
for script in "$FIXTURES"/scripts/*.script; do
  name=$(basename "$script" .script)
  world=${name%%-*}
  dir="$WORK/$world"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir/data/textures"
    cp "$FIXTURES/worlds/$world.txt" "$dir/data/world.txt"
    cp "$FIXTURES"/textures/*.BMP "$dir/data/textures/"
    if ! "$TOOL" world "$dir" > "$WORK/$world.dump" 2> "$WORK/$world.err"; then
      echo "FAIL $name: vellamor-tool world could not read $world"; cat "$WORK/$world.err"
      failures=$((failures + 1)); continue
    fi
  fi
  scripts=$((scripts + 1))
  if ! "$TOOL" replay "$dir" "$script" > "$WORK/$name.tool.csv" 2> "$WORK/$name.tool.err"; then
    echo "FAIL $name: vellamor-tool replay failed"; cat "$WORK/$name.tool.err"
    failures=$((failures + 1)); continue
  fi
  if [ -s "$WORK/$name.tool.err" ]; then
    echo "FAIL $name: unexpected messages"; cat "$WORK/$name.tool.err"
    failures=$((failures + 1))
  fi
  if ! python3 "$MODEL" "$WORK/$world.dump" "$script" > "$WORK/$name.model.csv"; then
    echo "FAIL $name: the model failed"; failures=$((failures + 1)); continue
  fi
  rows=$(($(wc -l < "$WORK/$name.tool.csv") - 1))
  if [ "$rows" -lt 1 ]; then
    echo "FAIL $name: no frames"; failures=$((failures + 1)); continue
  fi
  if ! diff "$WORK/$name.model.csv" "$WORK/$name.tool.csv" > "$WORK/$name.diff"; then
    echo "FAIL $name: replay and model differ (< model, > replay):"
    head -n 10 "$WORK/$name.diff"
    failures=$((failures + 1))
  else
    echo "ok   $name: $rows frames agree"
  fi
done

if [ "$scripts" -eq 0 ]; then
  echo "FAIL: no scripts found under $FIXTURES/scripts"
  exit 1
fi
[ "$failures" -eq 0 ]
