#!/usr/bin/env bash
# Two builds of the client standing in the demo village at the same time:
# one test server, each client on its own virtual display, logged in as
# demo1 and demo2, and their CPU shares taken over the same seconds. The
# village's weather, walkers and fireworks make a single run's figure vary by
# a point or more from one minute to the next; side by side, both builds see
# the same minutes. Needs Xvfb and xdotool (apt-get install xvfb xdotool).
# Usage: scripts/idle-compare.sh CLIENT_A CLIENT_B [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/demo-village.sh
[ $# -ge 2 ] || { echo "usage: $0 CLIENT_A CLIENT_B [SECONDS]" >&2; exit 2; }
clients=("$(realpath "$1")" "$(realpath "$2")")
seconds="${3:-60}"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "idle-compare: needs Xvfb and xdotool" >&2; exit 1; }

bin="$PWD/build/release"
if [ ! -x "$bin/tools/testserver/testserver" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" >/dev/null
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$bin/tools/databuilder/databuilder" demo "$work/demo" >/dev/null
demo_server_start "$bin" "$work/server.log" || { echo "idle-compare: the test server did not start" >&2; exit 1; }
pids+=("$DEMO_SERVER")
port=$DEMO_PORT

# Each client gets its own copy of the data folder (its settings and logs
# are written there) and its own display.
running=()
for i in 0 1; do
  display=":$((100 + RANDOM % 100 + 100 * i))"
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  cp -r "$work/demo" "$work/demo$i"
  (cd "$work/demo$i" && DISPLAY="$display" exec "${clients[$i]}" -datadir "$work/demo$i" -gwsip 127.0.0.1 \
     -gwsport "$port" -lsname Demo -gwsname Local -account "demo$((i + 1))" -password demo12 \
     >"$work/client$i.log" 2>&1) &
  pids+=($!)
  running+=($!)
  DISPLAY="$display" demo_press_into_village "${running[$i]}"
done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz="$(getconf CLK_TCK)"
a0="$(ticks "${running[0]}")" b0="$(ticks "${running[1]}")" start="$(date +%s.%N)"
sleep "$seconds"
a1="$(ticks "${running[0]}")" b1="$(ticks "${running[1]}")" end="$(date +%s.%N)"
rss() { awk '/^VmRSS:/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }
echo "both standing in the village for $seconds s:"
awk -v t="$((a1 - a0))" -v hz="$hz" -v s="$start" -v e="$end" -v r="$(rss "${running[0]}")" -v n="$1" \
  'BEGIN { printf "A  cpu %.1f%% of one core, rss %s MB  (%s)\n", 100 * t / hz / (e - s), r, n }'
awk -v t="$((b1 - b0))" -v hz="$hz" -v s="$start" -v e="$end" -v r="$(rss "${running[1]}")" -v n="$2" \
  'BEGIN { printf "B  cpu %.1f%% of one core, rss %s MB  (%s)\n", 100 * t / hz / (e - s), r, n }'
