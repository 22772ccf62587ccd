#!/usr/bin/env bash
# Whole headless frames of the game in wasm (under node) against the same frames native: the bot plays
# the same levels with the same seed and fixed frame time in both, so both run the same frames.
# Start-up (node compiling the wasm, the native loader) is no frame: each build also plays one level,
# and the time of levels 2..N is the difference. Several pairs, alternating, give the median ratio
# (goal: at most 2). The bot's 30 levels come round again after the last, so the default of 90 plays them
# three times: long enough for the frames to outweigh a start-up's noise. Usage:
# bench/web_frame_ratio.sh [levels [pairs]]
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-90}
pairs=${2:-5}
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDEATER_TESTS=OFF >/dev/null
cmake --build build/release --target grideater >/dev/null
./scripts/web.sh --build >/dev/null
cmake --build build/web --target grideater_node >/dev/null

# The data folder on a memory file system: the native store's syncs would otherwise wait for the disk,
# while the wasm file system never syncs.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
# Milliseconds of one run, as "wall cpu" (the process's user + system time, node's compiler and
# collector threads included: a loaded machine stretches it less); its output lands in $work/<name>.out.
run() {
  local name=$1 count=$2
  shift 2
  rm -rf "$work/data" && mkdir -p "$work/data"
  local started spent
  started=$(date +%s%N)
  spent=$(
    "$@" --headless --autoplay --levels "$count" --seed 1 --data-dir "$work/data" --resources "$PWD/resources" \
      >"$work/$name.out" 2>"$work/$name.err"
    times >"$work/times"  # (a pipe would run it in a process of its own, with no children)
    tail -n 1 "$work/times"
  )
  echo "$((($(date +%s%N) - started) / 1000000)) $(echo "$spent" | awk '{
    total = 0
    for (i = 1; i <= 2; ++i) { split($i, part, "m"); total += part[1] * 60 + part[2] }
    printf "%d", total * 1000 }')"
}
native=(build/release/grideater)
wasm=(node --no-experimental-fetch build/web/grideater_node.js)
# Hundredths of a / b.
ratio() { echo $(($1 * 100 / $2)); }
show() { printf '%d.%02d' $(($1 / 100)) $(($1 % 100)); }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

running=() whole=() cpu=()
for ((pair = 1; pair <= pairs; ++pair)); do
  if ((pair % 2)); then
    read -r n1 n1c <<<"$(run native1 1 "${native[@]}")"
    read -r nn nnc <<<"$(run native "$levels" "${native[@]}")"
  fi
  read -r w1 w1c <<<"$(run wasm1 1 "${wasm[@]}")"
  read -r wn wnc <<<"$(run wasm "$levels" "${wasm[@]}")"
  if ((pair % 2 == 0)); then
    read -r n1 n1c <<<"$(run native1 1 "${native[@]}")"
    read -r nn nnc <<<"$(run native "$levels" "${native[@]}")"
  fi
  # The summary line's resident memory is the process's (node's own heap in wasm), not the game's.
  if ! diff <(sed 's/, resident memory.*//' "$work/native.out") <(sed 's/, resident memory.*//' "$work/wasm.out") \
    >"$work/diff"; then
    echo "the two builds played differently:" >&2
    cat "$work/diff" >&2
  fi
  running+=("$(ratio $((wn - w1)) $((nn - n1)))")
  cpu+=("$(ratio $((wnc - w1c)) $((nnc - n1c)))")
  whole+=("$(ratio "$wn" "$nn")")
  echo "pair $pair: levels 2-$levels native $((nn - n1)) ms, wasm $((wn - w1)) ms, ratio $(show "${running[-1]}")" \
    "(CPU time $((nnc - n1c)) / $((wnc - w1c)) ms, $(show "${cpu[-1]}")); with start-up $nn / $wn ms, $(show "${whole[-1]}")"
done
echo "levels 2-$levels, median of $pairs pairs: ratio $(show "$(median "${running[@]}")")" \
  "(CPU time $(show "$(median "${cpu[@]}")"); with start-up $(show "$(median "${whole[@]}")"))"
