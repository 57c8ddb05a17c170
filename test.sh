#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then runs the core tests
# again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_TESTS=ON
cmake --build build
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j2

# The browser page: WebAssembly display lists against the native ones, the page in Chromium.
if command -v emcmake >/dev/null && command -v node >/dev/null && command -v chromium >/dev/null; then
  ./web.sh --build-only
  web/tests/run.sh build build-web
else
  echo "Skipping the browser page's tests: emscripten, node or chromium is missing"
fi

if [ "${KALVOR_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOR_WITH_QT=OFF \
        -DKALVOR_SANITIZE=ON -DKALVOR_TESTS=ON
  cmake --build build-sanitize
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j2
  # The window's worker thread under ThreadSanitizer.
  ./scripts/tsan-ui.sh
fi
