#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and opens the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRIDEATER_TESTS=OFF
cmake --build build/release --target grideater
exec ./build/release/grideater "$@"
