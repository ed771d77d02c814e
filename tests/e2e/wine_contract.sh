#!/usr/bin/env bash
# The port's behaviour suite built for Windows (vellamor-contract.exe, beside
# vellamor.exe in the Windows build) run under Wine, which stands in for
# Windows here: the same cases the Linux build runs against the port.
# Output is kept in BUILD/e2e-artifacts/wine_contract.
# Usage: wine_contract.sh SOURCE_DIR BUILD_DIR
set -u
ROOT=$1
BUILD=$2
OUT=$BUILD/e2e-artifacts/wine_contract
source "$(dirname "$0")/lib/play.sh"
source "$(dirname "$0")/lib/wine.sh"
windows_build
own_display 1024x768 "$@"
rm -rf "$OUT"
mkdir -p "$OUT/run"
[ -f "$WINBUILD/vellamor-contract.exe" ] || fail "no vellamor-contract.exe in $WINBUILD"
wine_prefix "$OUT/prefix"

cd "$OUT/run" || fail "no folder $OUT/run"
timeout 300 wine "$WINBUILD/vellamor-contract.exe" >"$OUT/cases.log" 2>"$OUT/wine.log"
status=$?
cat "$OUT/cases.log"
[ "$status" -eq 0 ] || fail "the suite under Wine ended with status $status (see $OUT)"
log "the suite passed under Wine"
