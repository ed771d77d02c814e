#!/usr/bin/env bash
# Installs what Vellamor needs on Debian 12, with apt-get.
#   scripts/install-deps.sh play   building and running the game and its tool
#   scripts/install-deps.sh test   all of that, plus what the tests need
#   scripts/install-deps.sh windows   cross-building the Windows zip
#   scripts/install-deps.sh bench  the test set, plus what scripts/bench.sh needs
#   scripts/install-deps.sh web    building the browser build and testing it in headless Chromium
# Safe to run again: nothing is fetched when everything is there.
set -euo pipefail
profile=${1:-test}

PLAY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev libx11-dev
  fonts-liberation libstb-dev libpng-dev
)
# The font tests run with monospace faces that fontconfig does not mark as
# such (Noto Mono) beside metric-compatible ones (Liberation), as desktops have.
TEST_PACKAGES=(
  fonts-noto-mono fonts-liberation
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libx11-dev xfonts-base python3
  desktop-file-utils wine wine64 clang libclang-rt-14-dev
  openbox
)
# The Windows build: MinGW-w64, dpkg-dev to unpack Debian's libjpeg-turbo,
# zlib and libpng sources for it, and stb's header-only PNG writer for the
# tool.
WINDOWS_PACKAGES=(
  cmake dpkg-dev g++-mingw-w64-x86-64-posix libstb-dev
)
# The benchmark page's plot.
BENCH_PACKAGES=(gnuplot-nox)
# The browser build: emscripten (with the node modules it loads), dpkg-dev to
# unpack libjpeg-turbo's source for it, zip for the page's archive, and the
# headless browser with Debian's DevTools client for the browser tests.
WEB_PACKAGES=(
  emscripten node-acorn dpkg-dev zip cmake
  chromium-headless-shell python3-websocket
)

case $profile in
  play) packages=("${PLAY_PACKAGES[@]}") ;;
  test) packages=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${WEB_PACKAGES[@]}") ;;
  windows) packages=("${WINDOWS_PACKAGES[@]}") ;;
  web) packages=("${WEB_PACKAGES[@]}") ;;
  bench) packages=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${BENCH_PACKAGES[@]}") ;;
  *) echo "usage: $0 [play|test|windows|web|bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another apt run (an unattended upgrade, a parallel build) may hold the lock.
wait_lock=-oDPkg::Lock::Timeout=900
$SUDO apt-get update -qq "$wait_lock"
$SUDO apt-get install -y -qq --no-install-recommends "$wait_lock" "${missing[@]}"
