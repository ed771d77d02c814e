#!/usr/bin/env bash
# Builds every test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own and runs them all under a virtual X display,
# failing on the first report. Leaks are checked too; only the one-off
# allocations of system libraries listed in tests/lsan.supp are forgiven.
# The end-to-end scripts are left to the ordinary build: they play timed games
# and would double the run under the sanitizers' slowdown.
# Usage: scripts/test-sanitized.sh [BUILD_DIR [CTEST_ARGS...]]
#   (default: build-sanitize; e.g. "build-sanitize -R ^FontGlTest" runs one suite)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-sanitize"}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

# -O1 with line tables: what the sanitizers need for exact reports, in half
# the compile time of the optimised build with full debug information.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="-O1 -g1" -DVELLAMOR_SANITIZE=ON -DVELLAMOR_TESTS=ON -DVELLAMOR_BENCH=OFF \
  -DVELLAMOR_WERROR=ON
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

rm -rf "$build/scratch"
cd "$build"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --output-on-failure --stop-on-failure -j"$jobs" -LE e2e "$@"
