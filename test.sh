#!/usr/bin/env bash
# Builds and runs every test: unit tests (ASan + UBSan) and the fuzz targets
# over their seed corpora. The benchmarks are compiled with the tests so they
# never rot; their numbers come from the release build (see the README).
set -euo pipefail
cd "$(dirname "$0")"
scripts/check-layers.sh
scripts/deps.sh
jobs=$(nproc)

cmake --preset test
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
scripts/run-fuzz.sh build/fuzz/fuzz 5

echo "All tests passed."
