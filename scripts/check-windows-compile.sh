#!/usr/bin/env bash
# Compiles every game source (app/ world/ player/ render/) with the MinGW-w64
# cross compiler against the real Windows, WGL, winmm and GL headers, so that
# nothing Linux-only leaks into the game. Compile only: nothing is linked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build/windows-check"}
cxx=x86_64-w64-mingw32-g++-posix
command -v "$cxx" >/dev/null || { echo "missing $cxx (run scripts/install-deps.sh)"; exit 1; }

# libjpeg's headers are the same on both systems; the installed copies serve
# for a compile-only check (jconfig.h comes from the host's multiarch folder).
mkdir -p "$out/include"
for h in jpeglib.h jmorecfg.h jerror.h; do cp "/usr/include/$h" "$out/include/"; done
cp "/usr/include/$(gcc -print-multiarch)/jconfig.h" "$out/include/"

status=0
count=0
for src in "$root"/app/*.cpp "$root"/world/*.cpp "$root"/player/*.cpp "$root"/render/*.cpp; do
  count=$((count + 1))
  if ! "$cxx" -std=c++17 -Wall -Wextra -fsyntax-only -I"$root" -I"$root/platform" \
      -I"$out/include" "$src"; then
    echo "Windows compile failed: ${src#$root/}"
    status=1
  fi
done
[ $status -eq 0 ] && echo "Windows compile check: $count game sources compile with MinGW-w64"
exit $status
