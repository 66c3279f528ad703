# Shared by the window pictures' Go and five-in-a-row steps (sourced by
# scripts/window-shots/go.sh and five.sh, with the helpers of
# window-shots.sh): the game hall's choice, a seat at 石磊's table 1, the
# board's points and the way back to the map.

# A press on the table: the board games find what a press hits by the mouse
# position of the frame before, so the mouse rests there a moment first.
board_press() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool click 1
}
# Waits up to $1 half seconds until the board's message box is gone (its
# title band no longer at (320, 240)).
board_box_gone() {
  local i
  for ((i = 0; i < ${1:-6}; i++)); do
    [ "$(pixel 320 240)" != 7B3C18 ] && return 0
    sleep 0.5
  done
  return 1
}
# The screen point at the middle of the board's point (x, y): the points are
# 21 pixels apart from (295, 55).
board_point() { echo $((295 + 21 * $1)) $((55 + 21 * $2)); }
# Waits for a stone on the point: 101418 black (石磊's, he moves first),
# fffbff white (the player's).
board_stone() {
  local p
  p=($(board_point "$1" "$2"))
  shows "${p[0]}" "${p[1]}" "$3" 20 || fail "no stone $3 on the board's point $1,$2"
}
# The player's stone on the point, on his turn; it shows at once.
board_play() {
  local p
  p=($(board_point "$1" "$2"))
  board_press "${p[0]}" "${p[1]}"
  rest
  board_stone "$1" "$2" FFFBFF
}

# The two drag buttons at the screen's top right (the mall's and the
# second, at 660 and 710) stay over every window, the tables' opponent
# panel too: they are dragged aside onto the empty left of the screen while
# the table is open (the client keeps their places in the demo folder), and
# back afterwards.
board_drag() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  local x
  for x in $(seq "$1" $((($3 - $1) / 8)) "$3") "$3"; do
    xdotool mousemove --window "$window" "$x" "$4"
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}
board_buttons_aside() {
  board_drag 682 27 172 27
  board_drag 732 27 222 27
  rest
  shows 158 15 CEA229 4 && shows 210 15 399694 4 || fail "the drag buttons did not move aside"
}
board_buttons_back() {
  board_drag 172 27 682 27
  board_drag 222 27 732 27
  rest
  shows 668 15 CEA229 4 && shows 720 15 399694 4 || fail "the drag buttons did not move back"
}

# The command window's 动作 tab (指令 on the right), then one of its commands.
board_command() {
  press 778 222
  sleep 1
  press 310 192
  sleep 1
  press "$1" "$2"
  sleep 2
  rest
}
# The game choice (娱乐场) and the lobby of the game in the row at y $1. A
# player in a party is refused the game hall ("组队中 无法进入小游戏"): the
# demo makes him the leader of 演武队 at the entry, so the party is disbanded
# (解散队伍) first when the choice does not open.
open_game_lobby() {
  local try
  for try in 1 2 3; do
    board_command 452 302
    [ "$(pixel 320 420)" = E7D7BD ] && [ "$(pixel 450 150)" = E7D7BD ] && break
    ((try < 3)) || fail "the game choice (娱乐场) did not open"
    board_command 412 262
  done
  press 450 "$1"
  sleep 2
  rest
  shows 640 30 E7D7BD 10 && shows 290 300 E7D7BD 2 || fail "the game hall's lobby did not open"
}
# The lobby of the game of the row at y ($1: 围棋 207, 五子棋 257), table 1
# and 坐下; then Esc folds the control bar and the second message window,
# which leaves the whole table in view.
board_sit() {
  local try
  open_game_lobby "$1"
  # The table's dark frame at its top and its left; a second try only
  # while the lobby is still there.
  for try in 1 2; do
    press 358 106
    sleep 1
    press 341 438
    rest
    shows 560 30 291C10 10 && shows 270 300 291C10 2 && break
    ((try < 2)) && [ "$(pixel 640 30)" = E7D7BD ] || fail "石磊's table did not open"
  done
  sleep 1
  key Escape
  sleep 1.5
}
# The board's message box is up with its yes and no (the title band, the
# green 确定 and the red 取消).
board_question() {
  shows 320 240 7B3C18 "${1:-20}" && shows 350 332 398E39 2 && shows 440 332 AD3C29 2
}
# No to another game: the table closes and the map comes back; the client
# must live on (a freed button once took the client down here). Esc brings
# the control bar back and the side buttons (武功 red, 属性 blue) show the
# map's screen.
board_leave() {
  local try
  for try in 1 2; do
    board_press 438 337
    rest
    sleep 3
    board_box_gone 2 && break
  done
  kill -0 "$client" 2>/dev/null || fail "the client died after No to another game"
  key Escape
  sleep 1.5
  shows 770 10 AD3C29 6 && shows 790 80 3959A5 2 || fail "the map did not come back after No"
  kill -0 "$client" 2>/dev/null || fail "the client died on the map"
  board_buttons_back
}
