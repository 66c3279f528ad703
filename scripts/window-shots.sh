#!/usr/bin/env bash
# Takes the pictures of the game's windows in docs/shots/windows/: the
# release client on a virtual display (Xvfb) against the test server's
# demo, logged in as demo1 and walked with xdotool as demo-shots.sh walks
# (the same helpers, scripts/lib/shots.sh). Each picture shows one window
# open, its rows and labels drawn from the CJK font: the automation panel
# (F12), its three tabs and its own close box, the command window's 动作 tab
# and the choice of 切磋, its 内功, 组织 and 系统 tabs with the words and signs
# of their command pictures (command-tabs), the martial-arts teacher's study
# window (study), the teaching elder's offer window of 柳青的拜帖 and his
# logout study (elder), the banker's questions and the storage window, the
# storyteller's pages, the tool exchange's list, the composing lists of the
# 药钵 and the 裁缝工具, the rebirth window, the 题目牌's timed question, the nursery's
# lists and child view, the jail list, the Go and five-in-a-row tables with
# their boxes, the windows of the bag's items (the 百纳袋, the upgrade stone,
# the crystal furnace, the owl, the bullets), the shark keeper's fish
# window and training, the harbour's shipyard of 改造 with its part-making
# window and a builder at work (harbour-yard), the escort agency's fee
# question and goods list (harbour-escort), the campfire's grill with its
# chicken and a fish roasting (harbour-grill), the sea base without the pet
# on the water (harbour-sea), the dock's 领船出海 to the ship panel
# (harbour-ship), the shipyard's new-ship window and repair choice
# (harbour-shipyard), the famous-clan battle's spoils
# shop with an item chosen and bought (contest-famous), its characters, its
# lobby and the champion king's prizes (contest-lobby), the light-foot
# jump's lit cells and landing (jump), the altar's statue of the holy beast
# with its name and its forge menu (altar), the holy beast's window, its
# feeding and the attribute upgrade from that menu (altar-beast), the
# headquarters hall with its guardian's statue (hall), the confession board
# with its ranking and a letter's pop-up (market-board), the lotto's purchase
# tabs and the window opened a second time (lotto-tabs), the wayfarer's story
# and its arrow (wayfarer), his roadside encounter and its outcome
# (encounter), the kids menu's shopping list and its item pop-up
# (child-shop), the command window's 镶嵌 choice, 武防镶嵌 and 石头强化 (inlay),
# the event sparring square's trodden ground and its battle (event-sparring),
# the own pet at its owner's feet at the start and in the market street
# and beside it after a walk (own-pet), the carriage timetable's lines and
# the stations of one (timetable), and the game hall 游艺馆 while its games run: the
# games keeper's games (hall-games), the dice keeper's and slot attendant's
# tables (hall-stalls) and the 象棋, 象棋麻将 and 步步高升 tables
# (hall-tables). 800 x 600 palette PNGs.
#
# The people are clicked where their figures stand on the screen, worked
# out from the camera (docs/demo.md gives their cells); a click on a person
# runs their service wherever the player stands, once the mouse has rested
# on them for a moment (a press that comes with the move lands on the
# ground, and the player walks there). open_window rests the mouse first,
# checks with pixels that the window opened, tries again, and stops with a
# message when it never does.
#
# Needs Xvfb, xdotool and ImageMagick (apt-get install -y xvfb xdotool
# imagemagick).
# Each step is a file of scripts/window-shots/, run on a client of its own
# that starts at the village's start, the mouse at rest (the server runs on
# for all of them). Its pictures are named in it.
# Usage: scripts/window-shots.sh [-o OUTDIR] [STEP ...]   (default
# docs/shots/windows and every step, e.g. bank jail; QZ_JOBS sets the
# build's parallel jobs, QZ_BIN=build/test uses that build instead)
set -euo pipefail
out=""
if [ "${1:-}" = -o ]; then
  out="$(realpath -m "$2")"
  shift 2
fi
cd "$(dirname "$0")/.."
root="$PWD"
out="${out:-$root/docs/shots/windows}"
steps=()
for name in "$@"; do
  [ -f "scripts/window-shots/$name.sh" ] || { echo "window-shots: no step $name in scripts/window-shots/" >&2; exit 1; }
  steps+=("scripts/window-shots/$name.sh")
done
((${#steps[@]})) || steps=(scripts/window-shots/*.sh)
. scripts/lib/shots.sh
shots_start

# A press at a point of the client's window; the automation panel is a
# window of its own, pressed at points of the screen.
press() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
press_screen() { xdotool mousemove "$1" "$2" click 1; }
key() { xdotool key --window "$window" "$1"; }
# A drag with the left button from the first point through the second to the
# third, slowly enough that the client sees each move.
drag() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.5
  xdotool mousedown 1
  sleep 0.3
  xdotool mousemove --window "$window" "$3" "$4"
  sleep 0.3
  xdotool mousemove --window "$window" "$5" "$6"
  sleep 0.5
  xdotool mouseup 1
}
# 指令, its 动作 tab, 解散队伍 (the demo makes the player a party's leader, and
# a party member is refused some services); the command window's close box
# puts it away (Esc would only fold the control bar and leave it open).
# Each press waits with the mouse on its point: a press goes to what the
# last drawn frame found under the mouse, and one that came with its move
# went to the button pressed before (the dissolve then missed, and the press
# on the close box walked the player off).
leave_party() {
  local at
  for at in "778 222" "310 192" "412 262" "590 108"; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $at
    sleep 0.3
    xdotool click 1
    sleep 1.2
  done
}
# The chat cleared (Delete) before a window opens, so that its lines do not
# show through; the notice that it was cleared fades first.
clear_chat() {
  rest
  key Delete
  sleep 6
}
# Stops the step with a message.
fail() {
  echo "window-shots: $*" >&2
  exit 1
}
# True once the screen pixel (x, y) shows RRGGBB, tried for $4 half seconds
# (default 10).
shows() {
  local _
  for _ in $(seq "${4:-10}"); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.5
  done
  return 1
}
# Presses (x, y) until the pixels given as "x y RRGGBB" ... all show, three
# times at most; otherwise names the window that did not open and stops.
# The mouse rests on the point before the press: a person takes the click
# only once the mouse has hovered over them for a frame or two (else the
# player walks there), for $hover seconds (1 when unset; a point near the
# window's edge slides the camera meanwhile, so such a step sets 0); before
# another try the command in $again (if any) puts things back.
open_window() {
  local what=$1 x=$2 y=$3 try check ok
  shift 3
  for try in 1 2 3; do
    xdotool mousemove --window "$window" "$x" "$y"
    sleep "${hover:-1}"
    xdotool click 1
    rest
    ok=1
    for check in "$@"; do
      # shellcheck disable=SC2086
      shows $check || { ok=0; break; }
    done
    ((ok)) && return 0
    echo "window-shots: $what not open yet (try $try)" >&2
    ${again:-:}
  done
  fail "$what never opened"
}
# Stops unless the screen pixel (x, y) no longer shows RRGGBB: the window
# that showed it closed.
closed() {
  local _
  for _ in $(seq 10); do
    [ "$(pixel "$2" "$3")" != "$4" ] && return 0
    sleep 0.5
  done
  fail "$1 did not close"
}

# Through the door at cell $1 of the village's east road (row 8) into its
# district, down the middle road to (792, 330), the camera on the district's
# west half (as demo-shots.sh sees it), the chat cleared. The person of cell
# (12, 12) then stands at about (503, 340) on the screen; a press that
# missed them walks the player up behind them, where they may take no
# press: walk_back returns the player to (792, 330), at (720, 138).
district_west() {
  local door=$(($1 * 48 + 24))
  to_door "$door"
  into_district "$door"
  walk 792 330
  slide down
  slide left
  clear_chat
}
walk_back() {
  xdotool mousemove --window "$window" 720 138 click 1
  rest
  sleep 4
}
# From the village's start through the masters' hall (district door 44) and
# its altar door 圣兽坛 (12, 3) onto the altar map 9606, the mouse at rest.
to_altar() {
  district_west 44
  walk 600 330
  slide up
  walk 600 168
  sleep 3
  grep -q "altar: 演武堂 holds headquarters 1" "$work/server.log" || fail "the altar door took the player nowhere"
  rest
  sleep 1
}
# From two cells west of the wayfarer 行路人 (52, 16) in the village's east,
# the chat cleared, his question open.
to_wayfarer() {
  to_door 2376
  slide down
  walk 2376 744
  clear_chat
  open_window "the wayfarer's question" $((52 * 48 - OX)) $((16 * 48 - OY - 35)) "640 420 312C39"
  sleep 1
}

# A picture of the screen as it is.
snap() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -colors 192 +dither "PNG8:$out/$1.png"
  echo "window-shots: $out/$1.png"
}

for step in "${steps[@]}"; do
  echo "window-shots: $(basename "$step" .sh)"
  client_start
  rest
  again="" hover=""
  . "$step"
  client_stop
done
