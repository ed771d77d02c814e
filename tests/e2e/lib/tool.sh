# Helpers of the end-to-end scripts that run vellamor-tool on small worlds.
# Sourced with the script's own arguments (SOURCE_DIR BUILD_DIR); the script
# then works in a scratch folder of its own, removed when it ends.
SOURCE_DIR=$1
BUILD_DIR=$2
TOOL="$BUILD_DIR/vellamor-tool"
TEXTURES="$SOURCE_DIR/tests/fixtures/replays/textures"
source "$SOURCE_DIR/tests/e2e/lib/hang_guard.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# world NAME: the world file text on stdin, written as the game reads it
# (the first number of a corner line is the negated x), with the fixture
# textures beside it.
world() {
  mkdir -p "$WORK/$1/data/textures"
  cat > "$WORK/$1/data/world.txt"
  cp "$TEXTURES"/*.BMP "$WORK/$1/data/textures/"
}

# finish WHAT: the script's verdict; fails it when any check failed.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$1: $failures failure(s)"
    exit 1
  fi
  echo "$1: all checks passed"
}
