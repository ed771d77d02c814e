#!/usr/bin/env bash
# The Windows game's boxes under Wine answered from the keyboard, by the same
# checks as the Linux game's (see lib/box_keys.sh). Screenshots in
# BUILD/e2e-artifacts/wine_box_keys.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/wine_box_keys
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
source "$(dirname "$0")/lib/box_keys.sh"
windows_build
# The desktop's own size, so that full screen needs no mode change.
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT"
unpack_zip "$OUT/zip"
wine_prefix "$OUT/prefix"
WORK=$OUT/world
box_key_checks wine
