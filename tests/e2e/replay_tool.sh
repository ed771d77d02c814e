#!/usr/bin/env bash
# vellamor-tool replay: its script format and errors, and short replays of
# walking into a wall, walking up steps, landing after F2 and the finish.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"

# replay NAME WORLD SCRIPT_TEXT: runs the tool with the script in NAME.script;
# leaves NAME.csv, NAME.err and the exit status in NAME.rc.
replay() {
  printf '%b' "$3" > "$1.script"
  "$TOOL" replay "$2" "$1.script" > "$1.csv" 2> "$1.err"
  echo $? > "$1.rc"
}

# check NAME AWK_PROGRAM MESSAGE: the program runs over the CSV rows (fields
# $1..$13; the header is skipped, so the first row is NR == 2) and must exit 0.
check() {
  if ! awk -F, "NR == 1 { next } { rows++ } $2" "$1.csv"; then fail "$1: $3"; fi
}

world flat <<'EOF'
NUMPOLLIES 4
2 0 -2 0 0
-2 0 -2 1 0
-2 0 2 1 1
#FLOOR.BMP
2 0 -2 0 0
-2 0 2 1 1
2 0 2 0 1
#FLOOR.BMP
1 0 -3 0 0
-1 0 -3 1 0
-1 0 -2 1 1
#FINISH.BMP
1 0 -3 0 0
-1 0 -2 1 1
1 0 -2 0 1
#FINISH.BMP
EOF

world wall <<'EOF'
NUMPOLLIES 4
2 0 -2 0 0
-2 0 -2 1 0
-2 0 2 1 1
#FLOOR.BMP
2 0 -2 0 0
-2 0 2 1 1
2 0 2 0 1
#FLOOR.BMP
2 0 -1 0 0
-2 0 -1 1 0
-2 1 -1 1 1
#WALL.BMP
2 0 -1 0 0
-2 1 -1 1 1
2 1 -1 0 1
#WALL.BMP
EOF

# A floor, a step up of 0.075 at z -1, then one of 0.3 at z -2.
world steps <<'EOF'
NUMPOLLIES 5
1 0 -1 0 0
-1 0 -1 1 0
-1 0 2 1 1
#FLOOR.BMP
1 0 -1 0 0
-1 0.075 -1 1 1
-1 0 -1 0 1
#WALL.BMP
1 0.075 -2 0 0
-1 0.075 -2 1 0
-1 0.075 -1 1 1
#FLOOR.BMP
1 0.075 -2 0 0
-1 0.375 -2 1 1
-1 0.075 -2 0 1
#WALL.BMP
1 0.375 -3 0 0
-1 0.375 -3 1 0
-1 0.375 -2 1 1
#FLOOR.BMP
EOF

header='frame,posX,posY,posZ,heading,pitch,speed,verticalSpeed,bobAngle,bobOffset,onGround,bounce,finished'

# --- the command line
"$TOOL" replay --help > help.out 2>&1 && grep -q 'usage: vellamor-tool replay DIR SCRIPT' help.out \
  || fail "--help"
"$TOOL" replay flat > /dev/null 2>&1; [ $? -eq 2 ] || fail "one argument is not a usage error"
printf '1 - 0 0\n' > one.script
"$TOOL" replay "$WORK/nowhere" one.script > nowhere.csv 2> /dev/null
[ $? -eq 2 ] && [ ! -s nowhere.csv ] || fail "a missing world folder"
"$TOOL" replay flat missing.script > missing.csv 2> missing.err
[ $? -eq 2 ] && [ ! -s missing.csv ] && grep -q '^vellamor-tool replay: cannot read missing.script' missing.err \
  || fail "a missing script"

# --- malformed lines: the script path as given, the line number, what is wrong
while IFS='|' read -r text expected; do
  replay bad flat "$text"
  if [ "$(cat bad.rc)" != 2 ] || [ -s bad.csv ] || [ "$(head -n 1 bad.err)" != "$expected" ]; then
    fail "malformed script '$text': status $(cat bad.rc), stderr: $(cat bad.err)"
  fi
done <<'EOF'
10 UP 0 0\nfive UP 0 0\n|vellamor-tool replay: bad.script:2: COUNT 'five' is not a whole number from 1 to 100000000
0 UP 0 0\n|vellamor-tool replay: bad.script:1: COUNT '0' is not a whole number from 1 to 100000000
# comment\n\n3 UP+JUMP 0 0\n|vellamor-tool replay: bad.script:3: unknown key 'JUMP' in 'UP+JUMP'
3 UP+ 0 0\n|vellamor-tool replay: bad.script:1: unknown key '' in 'UP+'
3 up 0 0\n|vellamor-tool replay: bad.script:1: unknown key 'up' in 'up'
3 UP 0\n|vellamor-tool replay: bad.script:1: expected COUNT KEYS DX DY, found 3 fields
3 UP 0 0 7\n|vellamor-tool replay: bad.script:1: expected COUNT KEYS DX DY, found 5 fields
3 - 1.5 0\n|vellamor-tool replay: bad.script:1: DX '1.5' is not a whole number of pixels
3 - 0 y\n|vellamor-tool replay: bad.script:1: DY 'y' is not a whole number of pixels
EOF

# --- the format: comments, blank lines, CR LF, keys through both key paths
while IFS='|' read -r text condition; do
  replay keys flat "$text"
  if [ "$(cat keys.rc)" != 0 ] || [ "$(head -n 1 keys.csv)" != "$header" ]; then
    fail "script '$text' did not run: $(cat keys.err)"
  else
    check keys "$condition" "script '$text'"
  fi
done <<'EOF'
# walk\n\n3 UP 0 0 # forward\r\n  2 - 0 0\n|END { exit !(rows == 5) }
5 W 0 0\n|END { exit !($7 == 3) }
5 UP+W 0 0\n|END { exit !($7 == 3) }
5 S 0 0\n|END { exit !($7 == -3) }
5 DOWN+S 0 0\n|END { exit !($7 == -3) }
3 A 0 0\n1 D 0 0\n|END { exit !($5 == 2) }
2 - 10 -5\n|END { exit !($5 == -2 && $6 == -1) }
1 - 0 400\n|END { exit !($6 == 0) }
2 PGDN 0 0\n1 PGUP 0 0\n|END { exit !($6 == 1) }
EOF

# The script is found from the caller's folder, the world from its own.
mkdir -p sub && printf '2 UP 0 0\n' > sub/rel.script
(cd sub && "$TOOL" replay ../flat rel.script > ../rel.csv 2> ../rel.err)
[ $? -eq 0 ] && [ "$(wc -l < rel.csv)" -eq 3 ] || fail "a script path relative to the caller"

# --- short replays
# Walking into the wall at z -1 turns the walk back; the player never gets
# closer than the footprint's half-width, less one step.
replay wall wall '60 UP 0 0\n'
check wall '$4 <= -0.85 { reached = 1 } $4 < -0.92 { through = 1 }
  $12 == -1 && $7 < 0 && $1 > 5 { pushed = 1 }
  END { exit !(reached && pushed && !through) }' "the wall pushes the walker back"

# The walking lift carries the player onto the 0.075 step; the 0.3 step
# turns the walk back like a wall.
replay steps steps '200 UP 0 0\n'
check steps '$4 < -1.2 && $3 > 0.075 { onLow = 1 } $4 < -1.92 || $3 > 0.3 { over = 1 }
  END { exit !(onLow && !over) }' "the low step climbs, the 0.3 step stops"

# F2 lifts by 5; the player falls faster each frame and lands on the floor.
replay land flat '1 F2 0 0\n300 - 0 0\n'
check land 'NR == 2 && $3 != 5 { bad = 1 }
  NR > 2 && !landed && $11 == 0 { if ($3 >= last) bad = 1 }
  $11 == 1 && NR > 2 { landed = 1 } { last = $3 }
  END { exit !(!bad && landed && $8 == 0 && $3 >= -0.1 && $3 <= 0.1) }' "landing after F2"
check land '$11 == 1 && NR > 2 && !first { first = $3 } $11 == 1 && first && $3 != first { moved = 1 }
  END { exit moved }' "a landed player stays put"

# Reaching the finish ends the run in that frame.
replay finish flat '200 UP 0 0\n'
check finish '$13 == 1 { count++ } END { exit !(count == 1 && $13 == 1 && rows < 200) }' \
  "the run stops at the finish"

# Esc ends the run in the frame step, before the keys and the walk apply.
replay esc flat '5 UP 0 0\n3 ESC 0 0\n5 UP 0 0\n'
check esc '{ state[NR] = $2 "," $4 "," $5 "," $7 "," $9 }
  END { exit !(rows == 6 && state[7] == state[6]) }' "Esc ends the run"

finish "replay tool"
