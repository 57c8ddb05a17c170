#!/usr/bin/env bash
# Installs what is missing, builds the program and the render tool in Release (no tests, in
# build-run) and starts Kalvor with the given arguments (for example a settings file).
# Without a display it renders the default picture to kalvor.png instead.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_TESTS=OFF -DKALVOR_BENCH=OFF \
      "${launcher[@]}" > /dev/null
cmake --build build-run --target kalvor kalvor-render

if [ -x build-run/bin/kalvor ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build-run/bin/kalvor "$@"
fi
build-run/bin/kalvor-render --png kalvor.png
echo "No display found: the default picture was rendered to $(pwd)/kalvor.png"
