#!/usr/bin/env bash
# Whole headless frames of the game in wasm (under node) against the same frames native: the bot plays
# the same levels with the same seed and fixed frame time in both, so both run the same frames.
# Prints each time and the ratio (goal: at most 2). Usage: bench/web_frame_ratio.sh [levels]
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-30}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDEATER_TESTS=OFF >/dev/null
cmake --build build/release --target grideater >/dev/null
./scripts/web.sh --build >/dev/null
cmake --build build/web --target grideater_node >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  local name=$1
  shift
  rm -rf "$work/$name" && mkdir -p "$work/$name"
  local started
  started=$(date +%s%N)
  "$@" --headless --autoplay --levels "$levels" --seed 1 --data-dir "$work/$name" --resources "$PWD/resources" \
    >"$work/$name.out" 2>"$work/$name.err"
  echo $((($(date +%s%N) - started) / 1000000))
}
native=$(run native build/release/grideater)
wasm=$(run wasm node --no-experimental-fetch build/web/grideater_node.js)
if ! cmp -s "$work/native.out" "$work/wasm.out"; then
  echo "the two builds played differently:" >&2
  diff "$work/native.out" "$work/wasm.out" >&2 || true
fi
echo "levels $levels: native ${native} ms, wasm ${wasm} ms, ratio $((wasm * 100 / native / 100)).$(printf '%02d' $((wasm * 100 / native % 100)))"
