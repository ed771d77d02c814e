#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten into OUT (default
# build-web/): libjpeg-turbo from Debian's source package built with emcc,
# the game with the web backend of the port, and the zip a static web server
# needs (OUT/vellamor-VERSION-web.zip). The last line printed is the zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-"$root/build-web"}
mkdir -p "$out"
out=$(cd "$out" && pwd)

bash "$root/scripts/install-deps.sh" web

# emcc's JavaScript optimizer loads acorn, which Debian keeps outside the
# folders the node on PATH searches.
acorn_dir=$(dpkg -L node-acorn | grep -m1 -E '/acorn/package.json$' | xargs dirname | xargs dirname)
export NODE_PATH=${acorn_dir}${NODE_PATH:+:$NODE_PATH}

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# libjpeg-turbo for wasm, static, API 62; cached per source version.
build_libjpeg() {
  local dir=$out/libjpeg prefix=$out/libjpeg/install
  # The Windows build's script knows how to add apt's source entries.
  bash "$root/scripts/build-libjpeg-windows.sh" --sources-only
  local version
  version=$(apt-cache showsrc libjpeg-turbo 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  if [ -z "$version" ]; then
    $SUDO apt-get update -qq
    version=$(apt-cache showsrc libjpeg-turbo 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  fi
  [ -n "$version" ] || { echo "build-web: apt knows no libjpeg-turbo source" >&2; exit 1; }
  if [ -f "$prefix/.built-from" ] && [ "$(cat "$prefix/.built-from")" = "$version" ] &&
     [ -f "$prefix/lib/libjpeg.a" ]; then
    echo "$prefix"
    return
  fi
  rm -rf "$dir"
  mkdir -p "$dir/src"
  (cd "$dir/src" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1)
  local src
  src=$(find "$dir/src" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  [ -n "$src" ] || { echo "build-web: the libjpeg-turbo source did not unpack" >&2; exit 1; }
  # CMake's size probes misread under emcc (SIZEOF_SIZE_T 9): wasm32's sizes
  # are given. No SIMD for wasm; the C paths decode to the same bytes.
  emcmake cmake -S "$src" -B "$dir/build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=0 -DENABLE_STATIC=1 -DWITH_SIMD=0 -DWITH_TURBOJPEG=0 -DWITH_JAVA=0 \
    -DWITH_JPEG7=0 -DWITH_JPEG8=0 \
    -DSIZE_T=4 -DHAVE_SIZE_T=TRUE -DUNSIGNED_LONG=4 -DHAVE_UNSIGNED_LONG=TRUE \
    >"$dir/configure.log" 2>&1
  cmake --build "$dir/build" -j2 --target jpeg-static >"$dir/build.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include"
  cp "$dir/build/libjpeg.a" "$prefix/lib/libjpeg.a"
  cp "$dir/build/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
  grep -q 'JPEG_LIB_VERSION *62' "$prefix/include/jconfig.h" ||
    { echo "build-web: libjpeg is not the 62 API" >&2; exit 1; }
  echo "$version" >"$prefix/.built-from"
  echo "$prefix"
}

jpeg_prefix=$(build_libjpeg | tail -n 1)

emcmake cmake -S "$root/platform/web" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
  -DVELLAMOR_ROOT="$root" -DVELLAMOR_JPEG_PREFIX="$jpeg_prefix" >"$out/configure.log"
cmake --build "$out/game" -j"${VELLAMOR_WEB_JOBS:-2}"

# The site: the page, its script, the wasm and the shipped world.
version=$(sed -n 's/^project(Vellamor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
site=$out/site
rm -rf "$site"
mkdir -p "$site"
cp "$root/platform/web/page/"* "$site/"
cp "$out/game/vellamor.js" "$out/game/vellamor.wasm" "$out/game/vellamor.data" "$site/"
zip_name=vellamor-$version-web.zip
rm -f "$out/$zip_name"
(cd "$site" && zip -q -r -X "$out/$zip_name" .)
echo "$out/$zip_name"
