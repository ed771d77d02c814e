#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and serves it on
# 127.0.0.1 until stopped with Ctrl-C; prints the address to open.
#   scripts/play-web.sh [PORT]      (default 8080)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8080}
bash "$root/scripts/build-web.sh" "$root/build-web" | tail -n 1
echo "Vellamor in a browser: http://127.0.0.1:$port/"
echo "  a maze by seed:  http://127.0.0.1:$port/?seed=7"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/site"
