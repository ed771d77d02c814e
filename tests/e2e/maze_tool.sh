#!/usr/bin/env bash
# vellamor-tool maze and from-image from the command line: options, the
# printed seed, the same bytes from one seed, a world that checks clean and
# whose route reaches the finish, and from-image's exit statuses.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"

# replay_finishes DIR: the route's last frame stands on the finish.
replay_finishes() {
  "$TOOL" replay "$1" "$1/route.replay" | tail -n 1 | grep -q ',1$'
}

"$TOOL" maze --help > help.out && grep -q '29x29' help.out || fail "maze --help names no size limit"
"$TOOL" --help | grep -q 'maze DIR' || fail "the tool's help names no maze command"
"$TOOL" from-image --help | grep -q "largest open room that fits is 43x43" || fail "from-image --help names no largest open room"
"$TOOL" maze > /dev/null 2>&1; [ $? -eq 2 ] || fail "no DIR is not a usage error"
for bad in "--size 1x5" "--size 30x2" "--stairs 21" "--seed x" "--seed 18446744073709551616" "--colour red"; do
  # shellcheck disable=SC2086
  "$TOOL" maze bad $bad > /dev/null 2>&1; [ $? -eq 2 ] || fail "maze $bad is not a usage error"
done
[ ! -e bad ] || fail "a refused command wrote a folder"

"$TOOL" maze a --seed 7 > a.out || fail "maze --seed 7"
grep -q '^seed 7: a 12x12 maze' a.out || fail "the seed is not printed: $(cat a.out)"
"$TOOL" maze b --seed 7 > /dev/null || fail "maze --seed 7 again"
diff -r a b > /dev/null || fail "seed 7 gave different files twice"
for f in data/world.txt route.replay data/textures/BRICK.BMP data/textures/STONE.BMP \
    data/textures/GRASS.BMP data/textures/WOOD.BMP data/textures/FINISH.BMP data/sounds/Sottofondo.wav; do
  [ -f "a/$f" ] || fail "maze wrote no $f"
done
cmp -s a/data/sounds/Sottofondo.wav "$SOURCE_DIR/data/sounds/Sottofondo.wav" || fail "the sound is not the shipped one"
"$TOOL" check a > check.out || fail "seed 7 does not check clean: $(cat check.out)"
replay_finishes a || fail "seed 7's route does not reach the finish"

"$TOOL" maze c > c.out || fail "maze without a seed"
seed=$(sed -n 's/^seed \([0-9]*\):.*/\1/p' c.out)
[ -n "$seed" ] || fail "no seed printed: $(cat c.out)"
"$TOOL" maze d --seed "$seed" > /dev/null && diff -r c d > /dev/null || fail "the printed seed $seed does not remake the maze"

"$TOOL" maze big --seed 3 --size 29x29 --stairs 20 > big.out || fail "the largest maze"
n=$(sed -n 's/^NUMPOLLIES //p' big/data/world.txt)
[ "$n" -le 3500 ] || fail "29x29 makes $n triangles"

# from-image: the example, then the exit statuses.
"$TOOL" from-image "$SOURCE_DIR/docs/maze-picture.png" ex > ex.out || fail "from-image on the example"
"$TOOL" check ex > check.out || fail "the example does not check clean: $(cat check.out)"
replay_finishes ex || fail "the example's route does not reach the finish"
"$TOOL" from-image "$SOURCE_DIR/docs/maze-picture.png" ex2 --cell 2 --wall-height 3 > /dev/null || fail "--cell 2"
replay_finishes ex2 || fail "the example at --cell 2: the route does not reach the finish"
# The largest cells: stretches of tens of thousands of frames.
"$TOOL" from-image "$SOURCE_DIR/docs/maze-picture.png" ex100 --cell 100 --wall-height 3 > /dev/null || fail "--cell 100"
replay_finishes ex100 || fail "the example at --cell 100: the route does not reach the finish"
# A picture with two starts: green pixels at (1, 1) and (2, 1).
printf 'P3\n4 3\n255\n40 40 40 40 40 40 40 40 40 40 40 40\n40 40 40 0 200 0 0 200 0 40 40 40\n40 40 40 220 0 0 40 40 40 40 40 40\n' > two.ppm
convert two.ppm two.png
"$TOOL" from-image two.png two > two.out 2> two.err
[ $? -eq 1 ] && grep -q '(1, 1) and (2, 1)' two.err || fail "two starts: $(cat two.err)"
"$TOOL" from-image nowhere.png x 2> /dev/null; [ $? -eq 2 ] || fail "a missing picture is not status 2"
"$TOOL" from-image help.out x 2> /dev/null; [ $? -eq 2 ] || fail "a text file is not status 2"
"$TOOL" from-image two.png x --cell 0.1 2> /dev/null; [ $? -eq 2 ] || fail "--cell 0.1 is not a usage error"

finish "maze tool"
