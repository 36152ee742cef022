#!/usr/bin/env bash
# CI: builds the benchmarks (bench/, -DVWV_BENCHMARKS=ON, in build-bench/)
# and runs each of them briefly, so that they keep building and running.
# A CI machine's figures are not checked; bench/compare.sh measures the
# targets on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

. .ci/install_missing.sh
install_missing libbenchmark-dev

cmake -S . -B build-bench -DVWV_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target vwv_bench
./build-bench/vwv_bench --benchmark_min_time=0.01
