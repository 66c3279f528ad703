# The jailer 狱卒 (12, 12) in the masters' hall: the list 狱中玩家名单 of
# the two prisoners and their release times. Nobody is rescued (the server
# keeps the prisoners for the steps after this one).

# True once the screen pixel (x, y) shows RRGGBB, tried for about 5 s.
jail_shows() {
  local _
  for _ in $(seq 10); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.5
  done
  return 1
}

door=$((44 * 48 + 24))
to_door "$door"
into_district "$door"
walk 792 330
slide down
slide left
clear_chat
# He stands at about (503, 340); the list's dark panel, its top and its
# bottom, and its close box.
opened=0
for try in 1 2 3; do
  # The mouse on him first: a person takes the click once hovered over.
  xdotool mousemove --window "$window" 503 340
  sleep 1
  xdotool click 1
  rest
  if jail_shows 420 100 293039 && jail_shows 570 420 293039 && jail_shows 559 105 FFF3D6; then
    opened=1
    break
  fi
  echo "window-shots: the list 狱中玩家名单 not open yet (try $try)" >&2
  # A press that missed him walked the player up behind him, where he may
  # take no press: the player walks back (792, 330, at (720, 138) on the
  # screen).
  xdotool mousemove --window "$window" 720 138 click 1
  rest
  sleep 4
done
((opened)) || { echo "window-shots: the list 狱中玩家名单 never opened" >&2; exit 1; }
sleep 1
snap jail-list
# Its close box at the top right.
press 559 105
rest
for _ in $(seq 10); do
  [ "$(pixel 420 100)" != 293039 ] && break
  sleep 0.5
done
[ "$(pixel 420 100)" != 293039 ] || { echo "window-shots: the list 狱中玩家名单 did not close" >&2; exit 1; }
