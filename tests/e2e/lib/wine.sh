# Helpers of the end-to-end scripts that run the Windows build under Wine.
# Sourced after lib/play.sh; expects ROOT (source tree) and OUT (artifacts).
# The Windows build is VELLAMOR_WINDOWS_BUILD, or ROOT/build-windows.

# windows_build: sets WINBUILD and WINZIP. When the caller did not name a
# Windows build and none was made, the script is skipped (status 77); a named
# build that is missing fails.
windows_build() {
  WINBUILD=${VELLAMOR_WINDOWS_BUILD:-$ROOT/build-windows}
  WINZIP=$(ls "$WINBUILD"/vellamor-*-windows-x86_64.zip 2>/dev/null | head -n 1)
  if [ -z "$WINZIP" ]; then
    if [ -z "${VELLAMOR_WINDOWS_BUILD:-}" ]; then
      echo "[wine] no Windows build in $WINBUILD (scripts/build-windows.sh makes one): skipped"
      exit 77
    fi
    fail "no Windows zip in $WINBUILD"
  fi
}

# unpack_zip DIR: unzips the player's zip into DIR and sets GAMEDIR to the
# folder that holds vellamor.exe.
unpack_zip() {
  rm -rf "$1"
  python3 -m zipfile -e "$WINZIP" "$1" || fail "cannot unzip $WINZIP"
  GAMEDIR=$(dirname "$(find "$1" -name vellamor.exe | head -n 1)")
  [ -f "$GAMEDIR/vellamor.exe" ] || fail "the zip holds no vellamor.exe"
}

# wine_prefix DIR: a Wine prefix of this run's own, made once (wineboot is
# slow) and shut down when the script ends. Needs the script's X display.
wine_prefix() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko installer prompts, no menu entries, no crash dialog.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
  trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null' EXIT
  # A first start beside several others now and then fails to load its own
  # kernel32 (status c0000135) on a loaded machine: the prefix is made anew,
  # up to three times.
  local try
  for try in 1 2 3; do
    rm -rf "$WINEPREFIX"
    timeout 300 wineboot -i >"$OUT/wineboot.log" 2>&1 && break
    [ "$try" = 3 ] && fail "wineboot failed three times (see $OUT/wineboot.log)"
    log "wineboot failed: $(tail -n 1 "$OUT/wineboot.log"); the prefix is made again"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
  done
  # One server for the whole script: each program then starts in a running
  # Wine instead of a new one.
  wineserver -p
}

# wine_quiet_retry OUT ERR PROGRAM ARGS...: runs PROGRAM under Wine with
# stdout to OUT and stderr to ERR, and returns its status. Every failure of
# the tool says why on stderr, and so does a crash under Wine (only abort()
# is silent, and the tool never calls it). A failure with nothing at all on
# stderr is taken for Wine losing the process (seen once in CI, among other
# Wine tests): that run is made once more, and the log says so.
wine_quiet_retry() {
  local out=$1 err=$2 status
  shift 2
  wine "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -ne 0 ] && [ ! -s "$err" ]; then
    log "wine $*: exit $status with nothing on stderr; run once more"
    wine "$@" >"$out" 2>"$err"
    status=$?
  fi
  return "$status"
}
