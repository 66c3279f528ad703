#!/usr/bin/env bash
# Builds the client and runs it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/src/qzonline "$@"
