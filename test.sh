#!/usr/bin/env bash
# Builds and runs every test: unit tests (ASan + UBSan), the fuzz targets over
# their seed corpora, and a short run of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)

cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
scripts/run-fuzz.sh build/fuzz/fuzz 5

cmake --preset release
cmake --build --preset release -j "$jobs"
if [ -x build/release/bench/qz_bench ]; then
  build/release/bench/qz_bench --benchmark_min_time=0.05
fi
echo "All tests passed."
