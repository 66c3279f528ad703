#!/usr/bin/env bash
# Builds and runs every test: unit tests (ASan + UBSan) and every fuzz target
# over its seed corpus (fuzz.<name> in CTest, through the same sanitized
# build). The build also compiles each header of src/ on its own and the
# headers of each directory together (qz_header_check), so a header that
# misses an include or clashes with another fails here. The benchmarks are
# compiled with the tests so they never rot; their numbers come from the
# release build (see the README). The fuzzing build's sources are also
# compiled with clang (the fuzz-check preset: the compiler's checks over the
# fuzz preset's sources, without code or links), so a change that breaks the
# fuzzing build fails here too. Fuzzing for new inputs uses the fuzz preset:
# scripts/run-fuzz.sh says how.
set -euo pipefail
cd "$(dirname "$0")"
scripts/check-layers.sh
scripts/deps.sh fuzz
jobs=$(nproc)

cmake --preset test
cmake --build --preset test -j "$jobs"
cmake --preset fuzz-check
cmake --build --preset fuzz-check -j "$jobs"
ctest --preset test -j "$jobs"

echo "All tests passed."
