#!/usr/bin/env bash
# Measures Vellamor: builds it in Release (build-bench/), runs every benchmark
# program several times, plays the real game under Xvfb, and writes
# docs/benchmarks.md with its plot docs/benchmarks.png. Takes about a quarter
# of an hour; give it a quiet machine. Nothing here belongs to the test suite.
# With --pacing it plays only the real game's start-up and pacing runs (about
# two minutes) and rewrites only their rows of the page; with --loading it
# runs only the loading benchmark (a few minutes) and rewrites only its rows.
# Every table names the commit and build it was measured on.
# Usage: bash scripts/bench.sh [--pacing | --loading] [REPETITIONS]   (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
only=
if [ "${1:-}" = --pacing ] || [ "${1:-}" = --loading ]; then
  only=$1
  shift
fi
reps=${1:-5}
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh bench
# The commit measured, taken before the build, marked when the working tree differed from it.
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
if ! git -C "$root" diff --quiet HEAD -- 2>/dev/null; then commit="$commit with uncommitted changes"; fi
build=$root/build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELLAMOR_TESTS=OFF -DVELLAMOR_BENCH=ON >/dev/null
cmake --build "$build" -j"$jobs"

results=$build/results
rm -rf "$results" "$build/bench-worlds"
mkdir -p "$results"
cd "$build"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
display=(xvfb-run -a -s "-screen 0 1024x768x24")

# run NAME [PREFIX...] [-- EXTRA ARGS...]: one benchmark program, its medians
# on the console and every repetition in RESULTS/NAME.json.
run() {
  local name=$1 out=$1
  shift
  local prefix=() extra=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do prefix+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  extra=("$@")
  for arg in "${extra[@]}"; do
    case $arg in --out=*) out=${arg#--out=} ;; esac
  done
  local args=()
  for arg in "${extra[@]}"; do
    case $arg in --out=*) ;; *) args+=("$arg") ;; esac
  done
  echo "== $out"
  "${prefix[@]}" "$build/bench/$name" --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
    --benchmark_out="$results/$out.json" --benchmark_out_format=json "${args[@]}" \
    2>>"$results/stderr.log" | grep -E '_median|^Benchmark|^-' || true
}

if [ "$only" = --loading ]; then
  run load_bench
elif [ -z "$only" ]; then
  run load_bench
  run collision_bench
  run busy_wait_bench
  run decode_bench
  run draw_bench "${display[@]}" -- "--budget_out=$results/budget.json"

  echo "== memory of loading"
  for n in 100000 1000000; do
    dir=$build/bench-worlds/memory_$n
    mkdir -p "$dir/data"
    "$build/bench/bench_make_world" spread "$n" "$dir/data/world.txt"
    (cd "$dir" && "$build/bench/bench_world_memory" 2>>"$results/stderr.log") >"$results/memory_$n.json"
    cat "$results/memory_$n.json"
  done

  echo "== the author tools against world size (one run each; the largest takes minutes)"
  bash "$root/bench/tool_run.sh" "$root" "$build" "$results"
fi

if [ "$only" != --loading ]; then
  echo "== the real game: start-up, pacing, memory"
  "${display[@]}" bash "$root/bench/game_run.sh" "$root" "$build" "$results" $only
fi

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
cpu=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
compiler=$(c++ --version | head -n 1)
cat >"$results/machine.json" <<JSON
{"cpu": "$cpu", "cores": $(nproc), "load_before": "$load_before", "load_after": "$load_after",
 "repetitions": $reps, "date": "$(date -u +%Y-%m-%d)", "compiler": "$compiler",
 "commit": "$commit", "build": "Release", "note": "${BENCH_NOTE:-}"}
JSON
python3 "$root/bench/report.py" "$results" "$root/docs" $only
