#!/usr/bin/env bash
# Builds the game for the browser into build/web/site (a folder any static host can serve) and
# serves it on http://127.0.0.1:8080. With --build it only builds.
# The libraries come from scripts/web-deps.sh: Debian's sources built with emscripten, cached.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
if [ "${1:-}" = "--build" ]; then
  build_only=1
elif [ -n "${1:-}" ]; then
  echo "usage: scripts/web.sh [--build]" >&2
  exit 2
fi

# Emscripten's optimizer loads acorn from Debian's node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
deps=$(./scripts/web-deps.sh | tail -n 1)

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDEATER_WEB_DEPS="$deps" >/dev/null
cmake --build build/web --target site

if [ "$build_only" -eq 1 ]; then
  exit 0
fi
echo "grideater: open http://127.0.0.1:8080/ (Ctrl+C stops the server)"
exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web/site
