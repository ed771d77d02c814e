#!/usr/bin/env bash
# The Debian package made by CPack from this build: its metadata, its
# runtime dependencies and the files it installs.
set -u
ROOT=$1
BUILD=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

(cd "$BUILD" && cpack -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; exit 1; }
deb=$(ls "$WORK"/vellamor_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "FAIL: no package made"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vellamor ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Version)" ] || fail "no version"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libjpeg62-turbo libfreetype6 libfontconfig1 libglu1-mesa libgl1-mesa-dri fonts-liberation; do
  case ", $depends," in *", $lib"[\ ,]*) ;; *) fail "does not depend on $lib: $depends" ;; esac
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/vellamor ./usr/bin/vellamor-tool \
    ./usr/share/vellamor/data/world.txt ./usr/share/vellamor/data/textures/BRICK.BMP \
    ./usr/share/vellamor/data/sounds/Sottofondo.wav ./usr/share/applications/vellamor.desktop \
    ./usr/share/icons/hicolor/64x64/apps/vellamor.png; do
  echo "$contents" | grep -qxF "$f" || fail "the package lacks $f"
done
# Nothing of the build, the tests or the generator goes in.
echo "$contents" | grep -E 'test|gen-data|bench' && fail "the package holds build or test files"

# The game inside is its own launcher: it answers --help, and the packaged
# tool finds the packaged data beside it.
dpkg-deb -x "$deb" "$WORK/root"
"$WORK/root/usr/bin/vellamor" --help | grep -q -- '--new-maze' || fail "the packaged game does not answer --help"
"$WORK/root/usr/bin/vellamor-tool" maze "$WORK/maze" --seed 7 >/dev/null &&
  cmp -s "$WORK/maze/data/textures/BRICK.BMP" "$WORK/root/usr/share/vellamor/data/textures/BRICK.BMP" ||
  fail "the packaged tool does not find the packaged data"
[ $failed -eq 0 ] && echo "package_linux: all checks passed"
exit $failed
