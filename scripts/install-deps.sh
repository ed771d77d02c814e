#!/usr/bin/env bash
# Installs what Vellamor needs on Debian 12, with apt-get.
#   scripts/install-deps.sh play   building and running the game and its tool
#   scripts/install-deps.sh test   all of that, plus what the tests need
# Safe to run again: nothing is fetched when everything is there.
set -euo pipefail
profile=${1:-test}

PLAY_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev
  libjpeg62-turbo-dev libfreetype-dev libfontconfig-dev
  fonts-liberation
)
TEST_PACKAGES=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick x11-utils libx11-dev xfonts-base python3
  g++-mingw-w64-x86-64-posix
  clang libclang-rt-14-dev
)

case $profile in
  play) packages=("${PLAY_PACKAGES[@]}") ;;
  test) packages=("${PLAY_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
