#!/usr/bin/env bash
# The Linux game's boxes answered from the keyboard (see lib/box_keys.sh).
# Screenshots in BUILD/e2e-artifacts/box_keys.
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/box_keys
mkdir -p "$OUT"
rm -f "$OUT"/*
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/box_keys.sh"
own_display 1024x768 "$@"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
box_key_checks linux
