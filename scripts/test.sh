#!/usr/bin/env bash
# Installs what is missing, then runs every check CI runs, one step per line at the bottom.
# The sanitizer and Release builds share nothing, so each builds from its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${GRIDEATER_TEST_JOBS:-$(nproc)}"  # tests run at once

# Every C++ file the formatter owns.
cxx_files() {
  find src tests bench tools -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0
}

check_format() {
  cxx_files | xargs -0 clang-format --style=file --dry-run -Werror
}

check_layers() {
  python3 tools/check_layers.py src
}

# Debug with AddressSanitizer + UndefinedBehaviorSanitizer: every test, warnings as errors. Line tables
# are all a sanitizer's report needs, and they build an eighth faster than full debug information.
sanitized_tests() {
  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRIDEATER_SANITIZE=ON -DGRIDEATER_WERROR=ON \
    -DGRIDEATER_BENCH=OFF -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
  cmake --build build/test
  ctest --test-dir build/test --output-on-failure -j "$jobs"
}

# Release as a packager builds it: every test again, and each benchmark once with a short minimum time.
release_tests() {
  cmake -S . -B build/test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDEATER_WERROR=ON
  cmake --build build/test-release
  ctest --test-dir build/test-release --output-on-failure -j "$jobs"
}

# The browser build (scripts/web.sh --build), then the engine, framework, level and services tests built
# for wasm and run under node.
wasm_tests() {
  ./scripts/web.sh --build
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  cmake --build build/web --target engine_tests framework_tests level_tests services_tests
  ctest --test-dir build/web --output-on-failure -j "$jobs"
}

# Static archives of Bullet and SQLite make a faster start; without them the builds link Bullet's
# shared libraries and the system's SQLite archive.
static_archives() {
  ./scripts/native-deps.sh >/dev/null ||
    echo "native-deps failed: the builds link the system's Bullet and SQLite where it built none" >&2
}

step() {
  local name="$1"
  shift
  local started=$SECONDS
  echo "== ${name}"
  "$@"
  echo "== ${name}: passed in $((SECONDS - started)) s"
}

step "dependencies" ./scripts/install-deps.sh
step "static archives" static_archives
step "format" check_format
step "layers" check_layers
step "sanitizer build and tests" sanitized_tests
step "release build, tests and benchmarks" release_tests
step "browser build and its unit tests under node" wasm_tests
step "the site in headless Chromium" ./tests/web/run.sh
step "fuzzers, briefly" ./scripts/fuzz.sh
