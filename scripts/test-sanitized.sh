#!/usr/bin/env bash
# Builds the image decoder suites with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own and runs them:
# texture files come from world authors, so a damaged one must never read or
# write outside a buffer.
# Usage: scripts/test-sanitized.sh [BUILD_DIR]   (default: build-sanitize)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-sanitize"}
jobs=$(nproc 2>/dev/null || echo 2)
suites=(bmp_decoder_test bmp_fuzz_test jpeg_loader_test)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLAMOR_SANITIZE=ON -DVELLAMOR_BENCH=OFF
cmake --build "$build" -j"$jobs" --target "${suites[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export VELLAMOR_HEADLESS=1

status=0
for suite in "${suites[@]}"; do
  echo "== $suite (address and undefined-behaviour sanitizers)"
  (cd "$build/tests" && "./$suite") || status=1
done
exit $status
