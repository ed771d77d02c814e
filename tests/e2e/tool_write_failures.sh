#!/usr/bin/env bash
# vellamor-tool on a full disk: every command that writes a picture or prints
# its result says which file it could not write and exits 2, instead of
# leaving an empty picture or lost rows behind a status of success.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"

mkdir -p room/data/textures
cp "$SOURCE_DIR/tests/fixtures/replays/worlds/room.txt" room/data/world.txt
cp "$TEXTURES"/*.BMP room/data/textures/
cp "$SOURCE_DIR/tests/fixtures/replays/scripts/room-tour.script" tour.script

# expect NAME STATUS MESSAGE COMMAND...: the command's status and its stderr.
expect() {
  local name=$1 status=$2 message=$3
  shift 3
  "$@" > /dev/null 2> "$name.err"
  local got=$?
  [ "$got" = "$status" ] && grep -qF -- "$message" "$name.err" ||
    fail "$name: status $got, stderr: $(cat "$name.err")"
}

# /dev/full takes the open and refuses every write.
expect map 2 "vellamor-tool map: cannot write /dev/full" "$TOOL" map room /dev/full
expect shot 2 "vellamor-tool shot: cannot write /dev/full" "$TOOL" shot room /dev/full --size 64x48
for command in world replay decode; do
  case $command in
    world) args=(room) ;;
    replay) args=(room tour.script) ;;
    decode) args=(room/data/textures/WALL.BMP wall.ppm) ;;
  esac
  "$TOOL" "$command" "${args[@]}" > /dev/full 2> "$command.err"
  got=$?
  [ "$got" = 2 ] && grep -qF "vellamor-tool $command: cannot write the standard output" "$command.err" ||
    fail "$command > /dev/full: status $got, stderr: $(cat "$command.err")"
done

# A small scratch file system that is already full, where the pictures fail
# part way, in a mount namespace of our own.
if unshare -rm true 2> /dev/null; then
  unshare -rm bash -c '
    mkdir -p full && mount -t tmpfs -o size=16k tmpfs full || exit 3
    head -c 1M /dev/zero > full/filler 2> /dev/null
    "$0" map room full/map.png 2> map-full.err; echo "map $?"
    "$0" shot room full/shot.png --size 64x48 2> shot-full.err; echo "shot $?"
  ' "$TOOL" > full.txt
  grep -qx 'map 2' full.txt && grep -qF 'cannot write full/map.png' map-full.err || fail "map on a full disk: $(cat full.txt map-full.err)"
  grep -qx 'shot 2' full.txt && grep -qF 'cannot write full/shot.png' shot-full.err || fail "shot on a full disk: $(cat full.txt shot-full.err)"
else
  echo "no mount namespace here: the full scratch file system is not tried"
fi

finish "tool write failures"
