#!/usr/bin/env bash
# Runs the window's tests under ThreadSanitizer: the picture pass runs on a worker thread, and
# every piece of state it shares with the window must go through a copy or a lock. Only the
# UI test programs and what they link are built, so the build stays short.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOR_TESTS=ON -DKALVOR_TSAN=ON \
      ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} > /dev/null
cmake --build build-tsan --target test_animation test_main_window
# die_after_fork=0: the window tests start kalvor-render as a child process.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
for test in test_animation test_main_window; do
  echo "ThreadSanitizer: $test"
  "build-tsan/bin/$test"
done
