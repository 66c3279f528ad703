#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus: 20,000 inputs from a fixed
# seed, or a few seconds for the slow ones.
# usage: run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
dir=$1
secs=${2:-5}
root="$(cd "$(dirname "$0")/.." && pwd)"
shopt -s nullglob
for exe in "$dir"/fuzz_*; do
  name=$(basename "$exe"); name=${name#fuzz_}
  seeds="$root/fuzz/corpus/$name"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/ 2>/dev/null || true
  echo "fuzz $name (${secs}s)"
  # A fixed seed and run count make every run of CI the same run.
  "$exe" -seed=1 -runs=20000 -max_total_time="$secs" -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
    tail -n 60 "$work.log"; echo "fuzz target $name failed"; exit 1; }
  rm -rf "$work" "$work.log"
done
