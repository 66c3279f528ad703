#!/usr/bin/env bash
# Builds the client, writes the demo data folder (build/demo) when it is
# missing or older than the data builder, starts the test server with its demo login on a free loopback
# port and the client on both. The server stops when the client exits.
# Extra arguments go to the client (e.g. -account NAME).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"

bin="$PWD/build/release"
demo="$PWD/build/demo"
builder="$bin/tools/databuilder/databuilder"
if [ ! -d "$demo" ] || [ "$builder" -nt "$demo" ]; then
  rm -rf "$demo" "$demo.tmp"
  "$builder" demo "$demo.tmp"
  mv "$demo.tmp" "$demo"
fi

serverlog="$(mktemp)"
# The server's lines (one per request it receives) show in the terminal too.
"$bin/tools/testserver/testserver" --demo > >(tee "$serverlog") 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$serverlog"
}
trap cleanup EXIT

port=""
for _ in $(seq 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$serverlog")"
  [ -n "$port" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "run.sh: the test server did not start" >&2
  cat "$serverlog" >&2
  exit 1
fi

# The client writes its logs (log/) into the current folder: the demo folder.
cd "$demo"
# The client runs as a child so that a signal to this script (Ctrl+C, a
# terminal closing, a timeout) is passed on and nothing is left behind.
"$bin/src/qzonline" -datadir "$demo" -gwsip 127.0.0.1 -gwsport "$port" \
  -lsname Demo -gwsname Local "$@" &
client=$!
trap 'kill -TERM "$client" 2>/dev/null || true' INT TERM HUP
status=0
while kill -0 "$client" 2>/dev/null; do
  wait "$client" && status=0 || status=$?
done
exit "$status"
