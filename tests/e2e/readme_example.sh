#!/usr/bin/env bash
# The README's first world, typed as written: its commands and its world
# file, taken from the README itself, load without a message and walk to the
# finish.
set -u
ROOT=$1
BUILD=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

readme="$ROOT/README.md"
# The shell block just before "Save this as", and the block after the marker.
commands=$(awk '/^```sh$/ {block=""; inside=1; next} /^```$/ {inside=0; last=block; next}
                inside {block = block $0 "\n"} /^Save this as `myworld\/data\/world.txt`/ {print last; exit}' "$readme")
world=$(awk '/<!-- example world/ {found=1; next} found && /^```$/ {if (inside) exit; inside=1; next}
             inside {print}' "$readme")
[ -n "$commands" ] || fail "no commands before the example world in the README"
[ -n "$world" ] || fail "no example world in the README"

# Run the commands as a reader would, from the repository's root copy.
mkdir "$WORK/repo"
cp -r "$ROOT/data" "$WORK/repo/"
(cd "$WORK/repo" && eval "$commands") || fail "the README's commands failed"
printf '%s\n' "$world" > "$WORK/repo/myworld/data/world.txt"

"$BUILD/vellamor-tool" world "$WORK/repo/myworld" > "$WORK/dump" 2> "$WORK/err" || fail "the world does not load: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "loading shows messages: $(cat "$WORK/err")"
grep -q '^finish 1$' "$WORK/dump" || fail "FINISH.BMP is not in the world: $(head -3 "$WORK/dump")"

# Standing at the start does not end the run; walking forward does.
printf '30 - 0 0\n' > "$WORK/stand.script"
last=$("$BUILD/vellamor-tool" replay "$WORK/repo/myworld" "$WORK/stand.script" | tail -n 1)
[ "${last##*,}" = 0 ] || fail "the run ends at the start: $last"
printf '400 UP 0 0\n' > "$WORK/walk.script"
last=$("$BUILD/vellamor-tool" replay "$WORK/repo/myworld" "$WORK/walk.script" | tail -n 1)
[ "${last##*,}" = 1 ] || fail "walking forward does not reach the finish: $last"
echo "readme_example: the example world walks to its finish (frame ${last%%,*})"
