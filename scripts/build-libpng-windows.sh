#!/usr/bin/env bash
# Builds zlib and libpng for 64-bit Windows (static) from Debian's own source
# packages, into OUT (default build-windows/libpng), for the tool's PNG
# reader. The result is cached: a second run with the same source versions
# does nothing. Prints the install prefix (include/, lib/libpng16.a,
# lib/libz.a) on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build-windows/libpng"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
prefix=$out/install
toolchain=$root/cmake/mingw-w64-x86_64.cmake

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

source "$root/scripts/deb-src.sh"
ensure_deb_src

# Every source version apt knows, newest first: a mirror may list a security
# update whose files it does not serve yet, and then the next one is taken.
versions() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u -V -r
}
# fetch PACKAGE: unpacks the newest version that downloads; prints it.
fetch() {
  local v
  for v in $(versions "$1"); do
    if (cd "$out/src" && apt-get source -qq "$1=$v" >/dev/null 2>&1); then
      echo "$v"
      return 0
    fi
  done
  echo "build-libpng-windows: no source of $1 could be fetched" >&2
  return 1
}
if [ -z "$(versions zlib)" ] || [ -z "$(versions libpng1.6)" ]; then $SUDO apt-get update -qq; fi
zlib_version=$(versions zlib | head -n 1)
png_version=$(versions libpng1.6 | head -n 1)
[ -n "$zlib_version" ] && [ -n "$png_version" ] ||
  { echo "build-libpng-windows: apt knows no zlib or libpng1.6 source" >&2; exit 1; }
version="zlib $zlib_version, libpng $png_version"

stamp=$prefix/.built-from
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] &&
   [ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libz.a" ] && [ -f "$prefix/include/png.h" ]; then
  echo "$version for Windows: cached"
  echo "$prefix"
  exit 0
fi

rm -rf "$out/src" "$out/build" "$out/zlib-build" "$prefix"
mkdir -p "$out/src" "$prefix/lib" "$prefix/include"
zlib_got=$(fetch zlib)
png_got=$(fetch libpng1.6)
zsrc=$(find "$out/src" -mindepth 1 -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
psrc=$(find "$out/src" -mindepth 1 -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
[ -n "$zsrc" ] && [ -n "$psrc" ] || { echo "build-libpng-windows: the sources did not unpack" >&2; exit 1; }

# zlib's static library alone (Debian's source has no win32/ makefiles).
cmake -S "$zsrc" -B "$out/zlib-build" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release >"$out/zlib-configure.log"
cmake --build "$out/zlib-build" -j2 --target zlibstatic >"$out/zlib-build.log"
cp "$(find "$out/zlib-build" -maxdepth 1 -name 'libz*.a' | head -n 1)" "$prefix/lib/libz.a"
cp "$zsrc/zlib.h" "$out/zlib-build/zconf.h" "$prefix/include/"

# The static library only; no tools, tests or assembler paths.
cmake -S "$psrc" -B "$out/build" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_BUILD_ZLIB=ON \
  -DZLIB_INCLUDE_DIRS="$prefix/include" -DZLIB_LIBRARIES="$prefix/lib/libz.a" >"$out/libpng-configure.log"
cmake --build "$out/build" -j2 --target png_static >"$out/libpng-build.log"
cp "$(find "$out/build" -maxdepth 1 -name 'libpng16*.a' | head -n 1)" "$prefix/lib/libpng16.a"
cp "$psrc/png.h" "$psrc/pngconf.h" "$out/build/pnglibconf.h" "$prefix/include/"
# The stamp holds the versions apt offers, so the next run finds its cache
# even when the newest could not be fetched.
echo "$version" >"$stamp"
echo "zlib $zlib_got, libpng $png_got for Windows: built"
echo "$prefix"
