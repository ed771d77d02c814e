#!/usr/bin/env bash
# The author tools against world size: for generated mazes of each size, the
# wall time and peak resident memory of vellamor-tool check, map and shot,
# beside the game's own LoadWorld on the same file (bench_world_memory). The
# tools' figures are whole runs: start, GL context, load and their own work.
# One run each: the large worlds take minutes. Writes RESULTS/tools.json.
# Usage: bench/tool_run.sh ROOT BUILD RESULTS [SIZES...]
set -euo pipefail
ROOT=$1
BUILD=$(cd "$2" && pwd)
RESULTS=$3
shift 3
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000 5000000)
TOOL=$BUILD/vellamor-tool
mkdir -p "$RESULTS"

# measure NAME COMMAND...: "NAME": [seconds, peak KiB] of one run.
measure() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$RESULTS/time.txt" "$@" > /dev/null 2>> "$RESULTS/stderr.log" || true
  # A failing status (check's 1 for findings) comes first, on a line of its own.
  read -r seconds kib < <(tail -n 1 "$RESULTS/time.txt")
  printf '"%s": [%s, %s]' "$name" "$seconds" "$kib"
}

entries=()
for n in "${sizes[@]}"; do
  dir=$BUILD/bench-worlds/tools_$n
  # No texture files: the load without a display decodes none either, so
  # both sides read the same world file and nothing else.
  rm -rf "$dir"
  mkdir -p "$dir/data"
  "$BUILD/bench/bench_make_world" maze "$n" "$dir/data/world.txt"
  echo "== tools at $n triangles" >&2
  load=$(cd "$dir" && "$BUILD/bench/bench_world_memory" 2>> "$RESULTS/stderr.log")
  check=$(measure check "$TOOL" check "$dir")
  map=$(measure map "$TOOL" map "$dir" "$dir/map.png")
  shot=$(measure shot "$TOOL" shot "$dir" "$dir/shot.png")
  entries+=("\"$n\": {\"load\": $load, $check, $map, $shot}")
  rm -rf "$dir"
done
(IFS=,; echo "{${entries[*]}}") > "$RESULTS/tools.json"
cat "$RESULTS/tools.json"
