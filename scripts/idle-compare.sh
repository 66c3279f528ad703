#!/usr/bin/env bash
# Two builds of the client standing in the demo village at the same time,
# their CPU shares taken over the same seconds. Each has its own test server
# and its own virtual display, logs in as demo1 and enters at the same moment
# as the other, so both see the same village: the same weather, walkers and
# fireworks at the same times (with one server, each would also see the
# other's character, and the later one its fireworks later). A single run's
# figure still varies by a point or more from one minute to the next; side by
# side, both builds see the same minutes. Needs Xvfb and xdotool (apt-get
# install xvfb xdotool).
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

# Each client gets its own server, its own copy of the data folder (its
# settings and logs are written there) and its own display.
running=() displays=()
for i in 0 1; do
  demo_server_start "$bin" "$work/server$i.log" || { echo "idle-compare: the test server did not start" >&2; exit 1; }
  pids+=("$DEMO_SERVER")
  display=":$((100 + RANDOM % 100 + 100 * i))"
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  pids+=($!)
  displays+=("$display")
  sleep 1
  cp -r "$work/demo" "$work/demo$i"
  (cd "$work/demo$i" && DISPLAY="$display" exec "${clients[$i]}" -datadir "$work/demo$i" -gwsip 127.0.0.1 \
     -gwsport "$DEMO_PORT" -lsname Demo -gwsname Local -account demo1 -password demo12 \
     >"$work/client$i.log" 2>&1) &
  pids+=($!)
  running+=($!)
done
# Both press into the village together.
presses=()
for i in 0 1; do
  (DISPLAY="${displays[$i]}" demo_press_into_village "${running[$i]}") &
  presses+=($!)
done
wait "${presses[@]}"
for i in 0 1; do
  kill -0 "${running[$i]}" 2>/dev/null || { echo "idle-compare: client $i ended" >&2; cat "$work/client$i.log" >&2; exit 1; }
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
