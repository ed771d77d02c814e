#!/usr/bin/env bash
# Builds Vellamor and runs every test: the Windows build (tested under Wine),
# the browser build (tested in headless Chromium),
# every suite built with the address and undefined-behaviour sanitizers, each
# fuzz target for a bounded time (VELLAMOR_FUZZ_SECONDS, default 30), then all
# suites and end-to-end scripts under a virtual X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh test
# Every build here stops at a warning (VELLAMOR_WERROR); players' builds do not.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLAMOR_TESTS=ON -DVELLAMOR_BENCH=ON \
  -DVELLAMOR_WERROR=ON
cmake --build build -j"$jobs"

# The Windows build; the wine_* end-to-end scripts run it under Wine.
VELLAMOR_WERROR=ON bash scripts/build-windows.sh build-windows
export VELLAMOR_WINDOWS_BUILD=$root/build-windows
# The browser build; tests/web/ plays it in headless Chromium.
bash scripts/build-web.sh build-web
export VELLAMOR_WEB_BUILD=$root/build-web
bash scripts/test-sanitized.sh
bash scripts/fuzz.sh "${VELLAMOR_FUZZ_SECONDS:-30}"

rm -rf build/scratch
cd build
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j"$jobs"
