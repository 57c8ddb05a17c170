#!/usr/bin/env bash
# Builds and runs the picture benchmarks (not part of ./test.sh). Extra arguments go to
# Google Benchmark, e.g. ./bench.sh --benchmark_filter=default
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVOR_BENCH=ON -DKALVOR_TESTS=OFF > /dev/null
cmake --build build-bench --target kalvor-bench
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
build-bench/bin/kalvor-bench "$@"
