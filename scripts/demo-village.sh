# Shared by idle-figures.sh and idle-compare.sh (sourced, not run): the demo
# test server, and the presses that take a client from its splash into the
# village.

# Starts the test server's demo in the background, its log in LOG; sets
# DEMO_SERVER (its process) and DEMO_PORT. Fails when it does not listen
# within ten seconds.
demo_server_start() {
  local bin="$1" log="$2"
  "$bin/tools/testserver/testserver" --demo >"$log" 2>&1 &
  DEMO_SERVER=$!
  DEMO_PORT=""
  for _ in $(seq 100); do
    DEMO_PORT="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$log")"
    [ -n "$DEMO_PORT" ] && return 0
    sleep 0.1
  done
  return 1
}

# Presses at points of the client's 800x600 window on the current DISPLAY:
# the splash takes any click, the login window has both boxes filled and its
# 确定 button logs in, and the ranking board that the game opens at entry is
# closed again.
demo_press_into_village() {
  local window
  window="$(xdotool search --sync --pid "$1" | head -1)"
  press() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
  sleep 2
  press 400 300
  sleep 2
  press 287 394
  sleep 5
  press 673 121
  sleep 2
}
