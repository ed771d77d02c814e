#!/usr/bin/env bash
# What `scripts/install-deps.sh play` (run by play.sh) asks apt-get for, and
# everything that pulls in: no test tool may be among them.
set -u
ROOT=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# Stand-ins that report nothing installed and record the install request.
mkdir "$WORK/bin"
printf '#!/bin/sh\nexit 1\n' > "$WORK/bin/dpkg-query"
# apt-get's options (-o NAME=VALUE) come before the command: only the words
# after "install" are recorded.
printf '#!/bin/sh\nwhile [ $# -gt 0 ] && [ "$1" != install ]; do shift; done\n[ $# -gt 0 ] && echo "$@" >> "%s/asked"\nexit 0\n' "$WORK" > "$WORK/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$WORK/bin/sudo"
chmod +x "$WORK/bin/"*
PATH="$WORK/bin:$PATH" bash "$ROOT/scripts/install-deps.sh" play || { echo "FAIL: install-deps.sh play failed"; exit 1; }
packages=$(tr ' ' '\n' < "$WORK/asked" | grep -v '^-' | grep -v '^install$' | sort -u)
[ -n "$packages" ] || { echo "FAIL: nothing was asked for"; exit 1; }

# The whole closure of hard dependencies, as apt would install it.
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $packages 2>/dev/null | grep -v '^ ' | grep -v '^<' | sort -u)
failed=0
for tool in xvfb xdotool imagemagick googletest libgtest-dev libbenchmark-dev wine wine64 \
    g++-mingw-w64-x86-64-posix clang gnuplot-nox python3-matplotlib; do
  if echo "$closure" | grep -qxF "$tool"; then
    echo "FAIL: playing would install the test tool $tool"
    failed=1
  fi
done
echo "deps_play: $(echo "$packages" | wc -l) packages asked, $(echo "$closure" | wc -l) with their dependencies"
exit $failed
