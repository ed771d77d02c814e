#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build-fuzz/ and runs
# each for SECONDS (default 600), one after another. Inputs that find new
# paths are kept in build-fuzz/corpus/TARGET for the next run; a crash stops
# the run and is left in build-fuzz/artifacts/TARGET/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build="$root/build-fuzz"
jobs=$(nproc 2>/dev/null || echo 2)
targets=("$@")
# Every fuzz/NAME_fuzz.cpp is a target, as fuzz/CMakeLists.txt builds them.
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLAMOR_FUZZ=ON -DVELLAMOR_TESTS=OFF -DVELLAMOR_BENCH=OFF -DVELLAMOR_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

# The world target starts from every world the tests use; libFuzzer reads
# folders only, so they are gathered in one.
worlds="$build/seeds/world"
rm -rf "$worlds"
mkdir -p "$worlds"
cp "$root/data/world.txt" "$worlds/shipped.txt"
cp "$root/tests/fixtures/worlds/worked_example/data/world.txt" "$worlds/worked_example.txt"
for w in "$root"/tests/fixtures/replays/worlds/*.txt; do cp "$w" "$worlds/replay-$(basename "$w")"; done

# The picture target starts from the hostile pictures of the e2e tables
# (made, not committed) and the README's example drawing.
pictures="$build/seeds/pictures"
rm -rf "$pictures"
mkdir -p "$pictures"
(cd "$pictures" && /usr/bin/python3 "$root/tests/e2e/lib/hostile_pictures.py")
cp "$root/docs/maze-picture.png" "$pictures/"

# Seeds and options per target. The world files may be as long as the
# shipped one; the rest stay within libFuzzer's default 4096 bytes.
options_for() {
  case $1 in
    bmp_decoder_fuzz) echo "$root/fuzz/seeds/bmp" ;;
    jpeg_loader_fuzz) echo "-dict=$root/fuzz/jpeg.dict $root/fuzz/seeds/jpeg" ;;
    world_file_fuzz) echo "-dict=$root/fuzz/world.dict -max_len=24576 $worlds" ;;
    replay_script_fuzz)
      echo "-dict=$root/fuzz/replay.dict $root/tests/fixtures/replays/scripts $root/tools/routes" ;;
    from_image_fuzz) echo "-dict=$root/fuzz/picture.dict $pictures" ;;
    *) echo "unknown fuzz target $1" >&2; return 1 ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/logs"
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/logs/$target.log"
  mkdir -p "$corpus" "$artifacts"
  # shellcheck disable=SC2046  # the options are words by design
  if ! (cd "$build" && "./fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" $(options_for "$target") >"$log" 2>&1); then
    echo "== $target: FAILED, see $log and $artifacts/"
    tail -n 40 "$log"
    status=1
    continue
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -o 'cov: [0-9]*' || echo 'cov: ?')
  ft=$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -o 'ft: [0-9]*' || echo 'ft: ?')
  echo "== $target: ${seconds}s, $runs runs, $cov, $ft, corpus $(ls "$corpus" | wc -l) files"
done
exit $status
