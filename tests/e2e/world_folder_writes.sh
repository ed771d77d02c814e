#!/usr/bin/env bash
# maze and from-image never lose an author's world: a folder that holds one
# is refused unless --force, a link at anything they would write is refused
# even with it, an empty DIR is refused, and a full disk part way through
# leaves every old file as it was. Each row checks the old files' sums.
set -u
source "$(dirname "$0")/lib/tool.sh" "$@"
PICTURE="$SOURCE_DIR/docs/maze-picture.png"

# sums DIR...: every file under the folders, links followed, with its sum;
# "missing" for one that is not there.
sums() {
  local d
  for d in "$@"; do
    if [ -e "$d" ]; then (cd "$d" && find -L . -type f | LC_ALL=C sort | xargs -r -d '\n' md5sum); else echo "missing $d"; fi
  done
}

# mine DIR: a hand-made world, with its own grass.
mine() {
  world "$1" <<'WORLD'
// my own world
NUMPOLLIES 1
1 0 1 0 0
2 0 2 1 0
3 0 3 1 1
#GRASS.BMP
WORLD
  printf 'my grass' > "$1/data/textures/GRASS.BMP"
}

# Each row: NAME|STATUS|MESSAGE|SET-UP|COMMAND. SET-UP builds the folder and
# names in $keep what must stay as it was; COMMAND runs with the folder
# name in $d. Status 0 rows check the new world instead.
while IFS='|' read -r name status message setup command; do
  [ -n "$name" ] || continue
  d="$WORK/$name"
  keep=""
  eval "$setup"
  before=$(sums $keep)
  (cd "$WORK" && eval "$command") > "$name.out" 2> "$name.err"
  got=$?
  [ "$got" = "$status" ] && grep -qF -- "$message" "$name.err" "$name.out" ||
    fail "$name: status $got (wanted $status), stderr: $(cat "$name.err")"
  [ "$(sums $keep)" = "$before" ] || fail "$name: the old files changed"
  leftovers=$(find "$WORK" -name '.*.new' 2> /dev/null)
  [ -z "$leftovers" ] || fail "$name: temporary files left: $leftovers"
done <<'CASES'
maze-over-world|2|maze-over-world/data/world.txt already holds a world; --force replaces it|mine "$name"; keep="$d"|"$TOOL" maze "$d" --seed 7
image-over-world|2|already holds a world; --force replaces it|mine "$name"; keep="$d"|"$TOOL" from-image "$PICTURE" "$d"
maze-forced|0|seed 7: a 12x12 maze|mine "$name"|"$TOOL" maze "$d" --seed 7 --force
image-forced|0|maze-picture.png: |mine "$name"|"$TOOL" from-image "$PICTURE" "$d" --force
linked-world|2|world.txt is a symbolic link|mine target; rm -rf "$d"; mkdir -p "$d/data"; ln -s "$WORK/target/data/world.txt" "$d/data/world.txt"; keep="$WORK/target"|"$TOOL" maze "$d" --seed 7 --force
linked-world-image|2|world.txt is a symbolic link|mine target2; rm -rf "$d"; mkdir -p "$d/data"; ln -s "$WORK/target2/data/world.txt" "$d/data/world.txt"; keep="$WORK/target2"|"$TOOL" from-image "$PICTURE" "$d" --force
linked-data|2|data is a symbolic link|rm -rf shipped; cp -r "$SOURCE_DIR/data" shipped; mkdir -p "$d"; ln -s "$WORK/shipped" "$d/data"; keep="$WORK/shipped"|"$TOOL" maze "$d" --seed 7 --force
linked-texture|2|GRASS.BMP is a symbolic link|mine target3; mkdir -p "$d/data/textures"; ln -s "$WORK/target3/data/textures/GRASS.BMP" "$d/data/textures/GRASS.BMP"; keep="$WORK/target3"|"$TOOL" maze "$d" --seed 7
linked-dir|2|is a symbolic link|mine target4; ln -s "$WORK/target4" "$d"; keep="$WORK/target4"|"$TOOL" maze "$d/" --seed 7 --force
empty-dir|2|DIR is empty|mkdir -p "$d"; keep="$d"|cd "$d" && "$TOOL" maze "" --seed 7
empty-dir-image|2|DIR is empty|mkdir -p "$d"; keep="$d"|cd "$d" && "$TOOL" from-image "$PICTURE" ""
CASES

# A forced maze is the maze of its seed (the author's other files stay), and
# from-image --force replaced the hand-made grass too.
"$TOOL" maze fresh7 --seed 7 > /dev/null
for f in $(cd fresh7 && find . -type f); do
  cmp -s "fresh7/$f" "maze-forced/$f" || fail "maze --force: $f is not seed 7's"
done
cmp -s image-forced/data/textures/GRASS.BMP "$SOURCE_DIR/data/textures/GRASS.BMP" ||
  fail "from-image --force kept the old grass"
[ -z "$(ls -A empty-dir)" ] || fail "maze \"\" wrote into the current folder: $(ls -A empty-dir)"
[ -L linked-world/data/world.txt ] || fail "the linked world.txt is no longer a link"

# --reuse keeps that very maze and nothing else.
"$TOOL" maze reused --seed 9 > /dev/null
touch -d '2001-01-01' reused/data/world.txt
"$TOOL" maze reused --seed 9 --reuse > reuse.out || fail "--reuse over the same maze"
grep -q 'kept as it is' reuse.out || fail "--reuse: $(cat reuse.out)"
[ "$(stat -c %Y reused/data/world.txt)" = "$(date -d 2001-01-01 +%s)" ] || fail "--reuse rewrote the maze"
"$TOOL" maze reused --seed 10 --reuse > /dev/null 2>&1; [ $? -eq 2 ] || fail "--reuse replaced another maze"

# A name from outside stays inside its comment: a picture whose name holds
# a newline adds no line to the world or the route.
odd=$'two\nNUMPOLLIES 1.png'
cp "$PICTURE" "$odd"
"$TOOL" from-image "$odd" odd > odd.out 2> odd.err || fail "from-image on an odd name: $(cat odd.err)"
first=$(head -n 1 odd/data/world.txt)
[ "$first" = '// Made by vellamor-tool from-image from two\x0ANUMPOLLIES 1.png: one pixel a cell, the green one the start.' ] ||
  fail "the odd name's comment: $first"
[ "$(grep -c '^NUMPOLLIES' odd/data/world.txt)" = 1 ] || fail "the odd name added a header"
grep -v '^#' odd/route.replay | grep -qv '^[0-9]' && fail "the odd name added a key line to the route"
"$TOOL" check odd > odd-check.out || fail "the odd name's world does not check clean: $(cat odd-check.out)"

# A full disk part way: a small file system of our own, in a mount
# namespace, where the old maze fits and a second copy does not.
if unshare -rm true 2> /dev/null; then
  unshare -rm bash -c '
    mkdir -p full && mount -t tmpfs -o size=600k tmpfs full || exit 3
    "$0" maze full/m --seed 7 > /dev/null || exit 4
    head -c 200k /dev/zero > full/filler
    (cd full/m && find . -type f | LC_ALL=C sort | xargs md5sum) > before.sums
    "$0" maze full/m --seed 8 --force > /dev/null 2> full.err; echo "status $?"
    (cd full/m && find . -type f | LC_ALL=C sort | xargs md5sum) > after.sums
    find full -name ".*.new" > left.txt
  ' "$TOOL" > full.txt
  grep -qx 'status 2' full.txt && grep -q 'cannot write' full.err ||
    fail "--force on a full disk: $(cat full.txt full.err 2> /dev/null)"
  cmp -s before.sums after.sums || fail "a full disk changed the old maze: $(diff before.sums after.sums)"
  [ -s before.sums ] || fail "no old maze was made on the small disk"
  [ ! -s left.txt ] || fail "a full disk left temporary files: $(cat left.txt)"
else
  echo "no mount namespace here: the full disk is not tried"
fi

finish "world folder writes"
