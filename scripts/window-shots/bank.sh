# The banker (17, 8), the camera slid right: his questions, then the
# storage window of 寄放物品.

# True once the screen pixel (x, y) shows RRGGBB, tried for about 5 s.
bank_shows() {
  local _
  for _ in $(seq 10); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.5
  done
  return 1
}

slide right
clear_chat
# He stands at about (415, 160). A person takes the click only once the
# mouse has hovered over them for a frame or two; a click that comes with
# the move lands on the ground, and the player walks up behind the banker,
# his two followers crowding round, where a press on the banker was seen
# to open nothing. So the mouse rests on him before the press, and when his
# questions' dark panel does not show, the player goes down onto the road
# below him (816, 480) before the next try. (No Escape: with no window
# open it folds the control bar away.)
opened=0
for try in 1 2 3; do
  xdotool mousemove --window "$window" 415 160
  sleep 1
  xdotool click 1
  rest
  if bank_shows 640 420 312C39 && bank_shows 400 110 312C39; then
    opened=1
    break
  fi
  echo "window-shots: the banker's questions not open yet (try $try)" >&2
  xdotool mousemove --window "$window" 416 300 click 1
  rest
  sleep 4
done
((opened)) || { echo "window-shots: the banker's questions never opened" >&2; exit 1; }
sleep 1
snap bank
# 3. 寄放物品: the storage window on its brown panel, its close box at the
# top right.
press 345 370
rest
if ! { bank_shows 230 400 5A4529 && bank_shows 400 95 5A4529 && bank_shows 597 102 FFF3D6; }; then
  echo "window-shots: the storage window of 寄放物品 never opened" >&2
  exit 1
fi
sleep 1
snap bank-storage
press 597 102
rest
for _ in $(seq 10); do
  [ "$(pixel 400 95)" != 5A4529 ] && break
  sleep 0.5
done
[ "$(pixel 400 95)" != 5A4529 ] || { echo "window-shots: the storage window did not close" >&2; exit 1; }
