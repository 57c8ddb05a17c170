#!/usr/bin/env bash
# Builds the browser page into build-web/site/ with emscripten and serves it on
# http://127.0.0.1:8000 (./web.sh --build-only builds without serving).
set -euo pipefail
cd "$(dirname "$0")"
if ! command -v emcmake >/dev/null; then
  echo "web.sh: emscripten is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
# emscripten's tools load node modules from Debian's folder, which a node from elsewhere does
# not search by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_WEB=ON >/dev/null
cmake --build build-web
if [ "${1:-}" = "--build-only" ]; then
  echo "Built build-web/site/"
  exit 0
fi
echo "Serving build-web/site/ on http://127.0.0.1:8000 (Ctrl+C ends)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
