#!/usr/bin/env bash
# Installs the Debian packages grideater needs; checks first and only touches apt when something is missing.
#   install-deps.sh                        every package that building, testing and running needs
#   install-deps.sh PACKAGE[:COMMAND]...   just these; one with a command counts as present when the
#                                          command is on the PATH, however it got there
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang-14 libclang-rt-14-dev lld
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libgl-dev libbullet-dev nlohmann-json3-dev libssl-dev openssl
  libsqlite3-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth python3 tcl
)
if [ $# -gt 0 ]; then
  packages=("$@")
fi

is_present() {
  local pkg="${1%%:*}" cmd="${1#*:}"
  if [ "$cmd" != "$1" ]; then
    command -v "$cmd" >/dev/null
  else
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"
  fi
}

missing=()
for entry in "${packages[@]}"; do
  is_present "$entry" || missing+=("${entry%%:*}")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
