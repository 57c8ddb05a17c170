#!/usr/bin/env bash
# The browser page's tests, run by ./test.sh after the native build: the WebAssembly display
# lists against the native ones, then the page in headless Chromium against kalvor-render.
#   web/tests/run.sh [NATIVE_BUILD_DIR] [WEB_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build}
web=${2:-build-web}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/native" "$work/wasm"
"$native/bin/kalvor-scenarios" "$work/native" > "$work/native.txt"
# This emscripten's node glue would fetch() the module, which node cannot do for a path.
node --no-experimental-fetch "$web/bin/kalvor-scenarios.js" "$work/wasm" > "$work/wasm.txt"
# The first line fingerprints the maths library, which may round differently in WebAssembly.
echo "     maths library: native $(head -1 "$work/native.txt" | cut -d' ' -f2), WebAssembly $(head -1 "$work/wasm.txt" | cut -d' ' -f2)"
if cmp -s <(tail -n +2 "$work/native.txt") <(tail -n +2 "$work/wasm.txt"); then
  echo "ok   WebAssembly display lists equal the native ones byte for byte: $(($(wc -l < "$work/native.txt") - 1)) pictures"
else
  echo "FAIL WebAssembly display lists differ from the native ones:"
  diff "$work/native.txt" "$work/wasm.txt" || true
  for f in "$work"/native/*.txt; do
    name=$(basename "$f")
    cmp -s "$f" "$work/wasm/$name" ||
      echo "  $name: $(diff "$f" "$work/wasm/$name" | grep -c '^<') of $(wc -l < "$f") lines differ"
  done
  exit 1
fi

# The accessibility audit the page test loads, pinned in web/tests/package-lock.json.
if [ ! -f web/tests/node_modules/axe-core/axe.min.js ]; then
  npm ci --prefix web/tests --no-audit --no-fund --loglevel=error
fi
node web/tests/browser_test.mjs "$web/site" "$native/bin/kalvor-render" ${KALVOR_WEB_SCREENSHOTS:+"$KALVOR_WEB_SCREENSHOTS"}
node web/tests/classroom_test.mjs "$web/site" "$web/kalvor.html" web
