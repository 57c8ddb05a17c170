#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts Kalvor. Without a display it
# renders the default picture to kalvor.png instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build

if [ -x build/bin/kalvor ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/kalvor "$@"
fi
build/bin/kalvor-render --png kalvor.png
echo "No display found: the default picture was rendered to $(pwd)/kalvor.png"
