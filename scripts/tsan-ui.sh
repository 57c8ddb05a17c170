#!/usr/bin/env bash
# Runs the window's tests under ThreadSanitizer: the picture pass and the copy, export and
# print run on worker threads, and every piece of state they share with the window must go
# through a copy, a lock or an atomic. Only the
# UI test programs and what they link are built, so the build stays short.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVOR_TESTS=ON -DKALVOR_TSAN=ON \
      ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} > /dev/null
cmake --build build-tsan --target test_animation test_main_window test_picture_export
# die_after_fork=0: the window tests start kalvor-render as a child process.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
for test in test_animation test_main_window test_picture_export; do
  echo "ThreadSanitizer: $test"
  "build-tsan/bin/$test"
done
