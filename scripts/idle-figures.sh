#!/usr/bin/env bash
# What the client costs standing still: starts the demo (a fresh demo data
# folder and the test server with its demo login), logs in as demo1 and lets
# the character stand in the village, then prints three figures:
#   cpu   the share of one core the client used over the sampling time
#   rss   its resident memory at the end, in MB
#   first the milliseconds from start to the first frame shown (the client's
#         own start-up line in its log)
# With Xvfb and xdotool (apt-get install xvfb xdotool) the client runs on a
# virtual display and the script presses through the splash and the login;
# without them it runs on SDL's dummy video driver, where no key reaches it,
# so the figures are those of the splash screen and the script says so.
# Usage: scripts/idle-figures.sh [SECONDS]   (sampling time, default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/demo-village.sh
seconds="${1:-10}"

bin="$PWD/build/release"
if [ ! -x "$bin/src/qzonline" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" >/dev/null
fi

work="$(mktemp -d)"
server="" client="" xvfb=""
cleanup() {
  for p in $client $server $xvfb; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${IDLE_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

"$bin/tools/databuilder/databuilder" demo "$work/demo" >/dev/null
demo_server_start "$bin" "$work/server.log" || { echo "idle-figures: the test server did not start" >&2; exit 1; }
server=$DEMO_SERVER
port=$DEMO_PORT

where="the village"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  sleep 1
  unset SDL_VIDEODRIVER
else
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  where="the splash screen (no Xvfb or xdotool: no key reaches the client)"
fi

cd "$work/demo"
"$bin/src/qzonline" -datadir "$work/demo" -gwsip 127.0.0.1 -gwsport "$port" -lsname Demo -gwsname Local \
  -account demo1 -password demo12 >"$work/client.log" 2>&1 &
client=$!
cd - >/dev/null

if [ -n "$xvfb" ]; then
  demo_press_into_village "$client"
fi
kill -0 "$client" 2>/dev/null || { echo "idle-figures: the client ended" >&2; cat "$work/client.log" >&2; exit 1; }
if [ -n "$xvfb" ] && ! grep -q "^recv " "$work/server.log"; then
  where="the login window (the presses did not log in)"
fi

ticks() { awk '{print $14 + $15}' "/proc/$client/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
start="$(date +%s.%N)"
sleep "$seconds"
after="$(ticks)"
end="$(date +%s.%N)"
rss_kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$client/status")"
first="$(grep -ho 'first frame [0-9]*' "$work/demo"/log/*.log 2>/dev/null | head -1 | awk '{print $3}')"

echo "standing in $where for $seconds s:"
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$start" -v e="$end" \
  'BEGIN { printf "cpu   %.1f%% of one core\n", 100 * (a - b) / hz / (e - s) }'
awk -v kb="$rss_kb" 'BEGIN { printf "rss   %.0f MB\n", kb / 1024 }'
echo "first ${first:-?} ms to the first frame"
