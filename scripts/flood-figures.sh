#!/usr/bin/env bash
# How the client holds up under a hostile server's flood: starts the demo
# with the test server's --flood (random messages at 10,000 a second for
# SECONDS, four probes a second), logs in as demo1 on a virtual display and
# prints the server's "flood ..." lines (probes answered and their round
# trips, keep-alives, frames read and unreadable) and the client's figures:
#   cpu   the share of one core the client used while the flood ran
#   rss   its resident memory before the flood and at its end, in MB (and
#         the anonymous part of it, the program's own)
# Needs Xvfb and xdotool (apt-get install xvfb xdotool) for the login presses.
# The kinds (see tools/testserver/lib/flood.h): types (any type but the
# probe's, the prompts and the server switch), subcodes (the feature
# families' sub-codes), random (every type but the re-key).
# Usage: scripts/flood-figures.sh [types|subcodes|random] [SECONDS]   (default types 30)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/demo-village.sh
kind="${1:-types}"
seconds="${2:-30}"
case "$kind" in
  types | subcodes | random) ;;
  *) echo "flood-figures: the kind is types, subcodes or random" >&2; exit 1 ;;
esac

bin="$PWD/build/release"
if [ ! -x "$bin/src/qzonline" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" >/dev/null
fi
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "flood-figures: needs Xvfb and xdotool" >&2; exit 1; }

work="$(mktemp -d)"
server="" client="" xvfb=""
cleanup() {
  for p in $client $server $xvfb; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${FLOOD_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

"$bin/tools/databuilder/databuilder" demo "$work/demo" >/dev/null
"$bin/tools/testserver/testserver" --demo --flood "$kind" --flood-seconds "$seconds" >"$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$work/server.log")"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "flood-figures: the test server did not start" >&2; exit 1; }

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
sleep 1
unset SDL_VIDEODRIVER

cd "$work/demo"
"$bin/src/qzonline" -datadir "$work/demo" -gwsip 127.0.0.1 -gwsport "$port" -lsname Demo -gwsname Local \
  -account demo1 -password demo12 >"$work/client.log" 2>&1 &
client=$!
cd - >/dev/null
demo_press_into_village "$client" &

ticks() { awk '{print $14 + $15}' "/proc/$client/stat" 2>/dev/null || echo 0; }
rss() { awk '/^VmRSS:/ {printf "%.0f", $2 / 1024}' "/proc/$client/status" 2>/dev/null || echo "?"; }
anon() { awk '/^Anonymous:/ {printf "%.0f", $2 / 1024}' "/proc/$client/smaps_rollup" 2>/dev/null || echo "?"; }
hz="$(getconf CLK_TCK)"
for _ in $(seq 600); do
  grep -q "^flood t=0" "$work/server.log" && break
  sleep 0.1
done
grep -q "^flood t=0" "$work/server.log" || { echo "flood-figures: the flood did not start" >&2; cat "$work/server.log" | tail >&2; exit 1; }
rss_before="$(rss)" anon_before="$(anon)"
before="$(ticks)"
start="$(date +%s.%N)"
sleep "$seconds"
after="$(ticks)"
end="$(date +%s.%N)"
rss_after="$(rss)" anon_after="$(anon)"
for _ in $(seq 100); do
  grep -q "^flood end" "$work/server.log" && break
  sleep 0.1
done

grep "^flood" "$work/server.log" || true
echo "client under the $kind flood for $seconds s:"
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "cpu   %.1f%% of one core\n", 100 * (a - b) / hz / (e - s) }'
echo "rss   $rss_before MB before, $rss_after MB at the end (anonymous $anon_before MB, $anon_after MB)"
if kill -0 "$client" 2>/dev/null; then
  echo "client running"
else
  status=0
  wait "$client" || status=$?
  echo "client ended (exit status $status)"
fi
