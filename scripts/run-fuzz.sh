#!/usr/bin/env bash
# Runs every fuzz target over its seed corpus: 20,000 inputs from a fixed
# seed, or a few seconds for the slow ones. Targets run side by side, one
# per core (FUZZ_JOBS overrides the count).
# The libFuzzer build comes first:
#   scripts/deps.sh fuzz
#   cmake --preset fuzz && cmake --build --preset fuzz -j "$(nproc)"
#   scripts/run-fuzz.sh build/fuzz/fuzz 60
# (./test.sh only replays the seeds, through the unit-test build.)
# usage: run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
dir=$1
secs=${2:-5}
jobs=${FUZZ_JOBS:-$(nproc)}
root="$(cd "$(dirname "$0")/.." && pwd)"
export secs root

run_one() {
  local exe=$1 name work
  name=$(basename "$exe"); name=${name#fuzz_}
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name"/. "$work"/ 2>/dev/null || true
  echo "fuzz $name (${secs}s)"
  # A fixed seed and run count make every run of CI the same run.
  if ! "$exe" -seed=1 -runs=20000 -max_total_time="$secs" -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    # One block per failure, so side-by-side runs do not mix their lines.
    { tail -n 60 "$work.log"; echo "fuzz target $name failed"; } | flock "$root/scripts" cat
    rm -rf "$work" "$work.log"
    return 1
  fi
  rm -rf "$work" "$work.log"
}
export -f run_one

shopt -s nullglob
targets=("$dir"/fuzz_*)
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $dir"; exit 1; }
printf '%s\0' "${targets[@]}" | xargs -0 -n1 -P "$jobs" bash -c 'run_one "$1"' _ || {
  echo "fuzz round failed"; exit 1; }
