#!/usr/bin/env bash
# Builds libjpeg-turbo for 64-bit Windows (static, libjpeg API 62) from
# Debian's own source package, into OUT (default build-windows/libjpeg).
# The result is cached: a second run with the same source version does
# nothing. Prints the install prefix on its last line. With --sources-only
# it only makes sure apt can fetch source packages (the browser build builds
# its own libjpeg).
set -euo pipefail
sources_only=false
if [ "${1:-}" = "--sources-only" ]; then sources_only=true; shift; fi
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build-windows/libjpeg"}
mkdir -p "$out"
out=$(cd "$out" && pwd)
prefix=$out/install
toolchain=$root/cmake/mingw-w64-x86_64.cmake

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

source "$root/scripts/deb-src.sh"

# The version apt would fetch; the cache is valid only for that one.
wanted_version() {
  apt-cache showsrc libjpeg-turbo 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

ensure_deb_src
if $sources_only; then exit 0; fi
version=$(wanted_version)
if [ -z "$version" ]; then
  $SUDO apt-get update -qq
  version=$(wanted_version)
fi
[ -n "$version" ] || { echo "build-libjpeg-windows: apt knows no libjpeg-turbo source" >&2; exit 1; }

stamp=$prefix/.built-from
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$version" ] &&
   [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ]; then
  echo "libjpeg-turbo $version for Windows: cached"
  echo "$prefix"
  exit 0
fi

rm -rf "$out/src" "$out/build" "$prefix"
mkdir -p "$out/src"
(cd "$out/src" && apt-get source -qq libjpeg-turbo >/dev/null)
src=$(find "$out/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
[ -n "$src" ] || { echo "build-libjpeg-windows: the source did not unpack" >&2; exit 1; }

# The libjpeg 6b API (62) is the library's default: no WITH_JPEG7/8. The
# SIMD parts need nasm; the plain C paths decode to the same bytes.
cmake -S "$src" -B "$out/build" -G "Unix Makefiles" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JAVA=OFF \
  -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF >"$out/configure.log"
cmake --build "$out/build" -j2 --target jpeg-static >"$out/build.log"
mkdir -p "$prefix/lib" "$prefix/include"
cp "$out/build/libjpeg.a" "$prefix/lib/libjpeg.a"
cp "$out/build/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
grep -q 'JPEG_LIB_VERSION *62' "$prefix/include/jconfig.h" ||
  { echo "build-libjpeg-windows: not the 62 API" >&2; exit 1; }
echo "$version" >"$stamp"
echo "libjpeg-turbo $version for Windows: built"
echo "$prefix"
