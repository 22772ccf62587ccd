#!/usr/bin/env bash
# Runs the browser tests against build/web/site: installs what is missing (Chromium, node, npm, the driver
# from the lock file), then runs every test in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"

# Node and npm may come from outside apt, and GRIDEATER_CHROMIUM names a browser of one's own.
wanted=(nodejs:node npm:npm)
[ -n "${GRIDEATER_CHROMIUM:-}" ] || wanted+=(chromium:chromium)
../../scripts/install-deps.sh "${wanted[@]}"

# The driver, exactly as the lock file has it.
npm ci --no-audit --no-fund --loglevel=error

exec node --test game.test.mjs
