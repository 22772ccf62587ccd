#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, ASan + UBSan) in build/fuzz and runs each one for a fixed time,
# two at a time, from its seeds (tests/fuzz/targets.txt). A fault stops with the input saved in
# build/fuzz/faults/<target>/: add it to tests/fuzz/regressions/<target>/ with the fix.
#   GRIDEATER_FUZZ_SECONDS  time per fuzzer (default 20)
#   GRIDEATER_FUZZ_JOBS     fuzzers run at once, and build jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${GRIDEATER_FUZZ_SECONDS:-20}"
jobs="${GRIDEATER_FUZZ_JOBS:-2}"

# -O1 with line tables: the usual fuzzing trade of speed against build time, with readable traces.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_C_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DGRIDEATER_FUZZ=ON -DGRIDEATER_SANITIZE=ON -DGRIDEATER_DESKTOP=OFF -DGRIDEATER_TESTS=OFF -DGRIDEATER_BENCH=OFF \
  >/dev/null
cmake --build build/fuzz --target fuzzers -j "$jobs"

run_one() {
  local name="$1"
  shift
  local corpus="build/fuzz/corpus/${name}" faults="build/fuzz/faults/${name}"
  mkdir -p "$corpus" "$faults"
  if ! "build/fuzz/tests/fuzz/fuzz_${name}" -max_total_time="$seconds" -seed=1 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="${faults}/" "$corpus" "$@" >"build/fuzz/${name}.log" 2>&1; then
    echo "fuzz_${name} found a fault (input in ${faults}/):"
    grep -E "ERROR|runtime error|SUMMARY" "build/fuzz/${name}.log" | head -5
    return 1
  fi
  echo "fuzz_${name}: $(grep -E '^stat::number_of_executed_units' "build/fuzz/${name}.log" | awk '{print $2}') inputs, clean"
}
export -f run_one
export seconds

grep -E '^[a-z]' tests/fuzz/targets.txt | awk '{ printf "%s", $1; for (i = 3; i <= NF; i++) printf " %s", $i; print "" }' |
  xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _
