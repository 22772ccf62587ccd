#!/usr/bin/env bash
# Runs the browser tests against build/web/site: installs what is missing (Chromium, node, npm, the driver
# from the lock file), then runs every test in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"

missing=()
if [ -z "${GRIDEATER_CHROMIUM:-}" ] && ! command -v chromium >/dev/null; then
  missing+=(chromium)
fi
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The driver, exactly as the lock file has it.
npm ci --no-audit --no-fund --loglevel=error

exec node --test game.test.mjs
