#!/usr/bin/env bash
# Builds and runs the picture benchmarks (not part of ./test.sh). Extra arguments go to
# Google Benchmark, e.g. ./bench.sh --benchmark_filter=default. Then checks the work limit
# against the clock over 200 random states and the known hard ones (WORK_LIMIT_STATES=N
# changes the count, WORK_LIMIT_STATES=0 skips it).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_BENCH=ON -DKALVOR_TESTS=OFF > /dev/null
cmake --build build-bench --target kalvor-bench kalvor-work-limit-bench kalvor-live-bench
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
build-bench/bin/kalvor-bench "$@"
states="${WORK_LIMIT_STATES:-200}"
if [ "$states" != 0 ]; then
  echo
  echo "Work limit on the image canvas (load: $(cut -d' ' -f1-3 /proc/loadavg)):"
  build-bench/bin/kalvor-work-limit-bench --states "$states"
fi
# Frames per second of the travelling wave and the cut-drag latency in the live window.
echo
build-bench/bin/kalvor-live-bench

echo
echo "Export to SVG, SVGZ and PDF:"
cmake --build build-bench --target kalvor-render
bench/export_bench.sh build-bench/bin/kalvor-render || echo "Export: a size or time limit was not met"
