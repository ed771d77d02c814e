#!/usr/bin/env bash
# The game's own arguments, from the build tree (they are the installed
# launcher's too): --help starts nothing, seeds are taken only in their plain
# form and refused with the launcher's own message, --new-maze never writes
# without a home folder, a maze made before is played as it is and shares
# the shipped sound, and a world counts as the game's own file rule finds it.
# No display: the game itself, once started, ends at once.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"
GAME="$BUILD_DIR/vellamor"
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@"; }

nodisplay "$GAME" --help > help.out 2> help.err || fail "--help is not status 0"
grep -q -- '--new-maze \[SEED\]' help.out && grep -q 'vellamor DIR' help.out || fail "--help: $(cat help.out)"
[ ! -s help.err ] || fail "--help started the game: $(cat help.err)"

# Refusals: ARGS|MESSAGE, each status 2, with nothing written and no game.
export XDG_DATA_HOME="$WORK/xdg"
while IFS='|' read -r args message; do
  eval "set -- $args"
  nodisplay "$GAME" "$@" > refused.out 2> refused.err
  got=$?
  [ "$got" = 2 ] && grep -qF -- "$message" refused.err || fail "vellamor $args: status $got, $(cat refused.err)"
  grep -q 'usage: vellamor-tool\|Schermo' refused.err && fail "vellamor $args: not the launcher's own message"
  [ ! -e "$XDG_DATA_HOME" ] || fail "vellamor $args wrote $(find "$XDG_DATA_HOME")"
done <<'CASES'
--new-maze 0007|the seed is a whole number from 0 to 18446744073709551615 written plainly
--new-maze 18446744073709551616|the seed is a whole number
--new-maze 99999999999999999999999|the seed is a whole number
--new-maze -1|the seed is a whole number
--new-maze +7|the seed is a whole number
--new-maze 7x|the seed is a whole number
--new-maze ''|the seed is a whole number
--new-maze 1 2|usage: vellamor
--colour|unknown option '--colour'
a b|usage: vellamor
nowhere|'nowhere' holds no data/world.txt
''|'' holds no data/world.txt
CASES

# No home folder: HOME and XDG_DATA_HOME unset, or only a relative one.
for env in "-u HOME -u XDG_DATA_HOME" "-u HOME XDG_DATA_HOME=relative"; do
  # shellcheck disable=SC2086
  (cd "$WORK" && nodisplay env $env "$GAME" --new-maze 7) > nohome.out 2> nohome.err
  got=$?
  [ "$got" = 2 ] && grep -q 'neither HOME nor XDG_DATA_HOME' nohome.err || fail "no home ($env): status $got, $(cat nohome.err)"
  [ ! -e "$WORK/relative" ] && [ ! -e /.local/share/vellamor/mazes/7 ] || fail "no home ($env) wrote a maze"
done

# The largest and the smallest seed make their mazes, the tool's bytes; a
# second start plays the same folder again, untouched.
for seed in 0 18446744073709551615; do
  maze="$XDG_DATA_HOME/vellamor/mazes/$seed"
  nodisplay "$GAME" --new-maze "$seed" > new.out 2> new.err
  grep -q "^seed $seed: a 12x12 maze" new.out || fail "--new-maze $seed: $(cat new.out new.err)"
  "$TOOL" maze "tool$seed" --seed "$seed" > /dev/null
  diff -r "tool$seed" "$maze" > /dev/null || fail "--new-maze $seed is not the tool's maze"
  [ -L "$maze/data/sounds/Sottofondo.wav" ] || fail "--new-maze $seed copied the sound"
  cmp -s "$maze/data/sounds/Sottofondo.wav" "$SOURCE_DIR/data/sounds/Sottofondo.wav" ||
    fail "--new-maze $seed: the linked sound is not the shipped one"
  before=$(stat -c %Y "$maze/data/world.txt")
  sleep 1
  nodisplay "$GAME" --new-maze "$seed" > again.out 2> again.err
  grep -q "^seed $seed: .* already holds this maze, kept as it is" again.out || fail "--new-maze $seed again: $(cat again.out again.err)"
  [ "$(stat -c %Y "$maze/data/world.txt")" = "$before" ] || fail "--new-maze $seed again rewrote the maze"
  grep -q 'Schermo intero' again.err || fail "--new-maze $seed again did not start the game"
done
# A hand-made world in a seed's folder is not replaced.
mkdir -p "$XDG_DATA_HOME/vellamor/mazes/5/data"
echo "NUMPOLLIES 0" > "$XDG_DATA_HOME/vellamor/mazes/5/data/world.txt"
nodisplay "$GAME" --new-maze 5 > other.out 2> other.err
[ $? -eq 2 ] && [ "$(cat "$XDG_DATA_HOME/vellamor/mazes/5/data/world.txt")" = "NUMPOLLIES 0" ] ||
  fail "--new-maze 5 over another world: $(cat other.err)"

# A world written the Windows way counts as the game finds it, whatever the
# case of its names: the game starts in it.
mkdir -p Cased/Data
cp "$SOURCE_DIR/data/world.txt" Cased/Data/WORLD.TXT
nodisplay "$GAME" Cased > cased.out 2> cased.err
[ $? -eq 0 ] && grep -q 'Schermo intero' cased.err || fail "vellamor on Data/WORLD.TXT: $(cat cased.err)"

# A build tree finds the shipped data wherever the build folder is: beside
# the programs, linked to the sources' own.
[ "$(readlink -f "$BUILD_DIR/data")" = "$(readlink -f "$SOURCE_DIR/data")" ] ||
  fail "the build tree has no data beside its programs"
finish "launcher arguments"
