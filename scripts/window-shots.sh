#!/usr/bin/env bash
# Takes the pictures of the game's windows in docs/shots/windows/: the
# release client on a virtual display (Xvfb) against the test server's
# demo, logged in as demo1 and walked with xdotool as demo-shots.sh walks
# (the same helpers, scripts/lib/shots.sh). Each picture shows one window
# open, its rows and labels drawn from the CJK font: the automation panel
# (F12) and its three tabs, the command window's 动作 tab and the choice of
# 切磋, the banker's questions and the storage window, the storyteller's
# pages and the tool exchange's list. 800 x 600 palette PNGs.
#
# The people are clicked where their figures stand on the screen, worked
# out from the camera (docs/demo.md gives their cells); a click on a person
# runs their service wherever the player stands. The demo's walkers may
# crowd round the banker and take the click: the player then walks there
# instead, and the two bank pictures show the ground (look at them).
#
# Needs Xvfb, xdotool and ImageMagick (apt-get install -y xvfb xdotool
# imagemagick).
# Usage: scripts/window-shots.sh [OUTDIR]   (default docs/shots/windows;
# QZ_JOBS sets the build's parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="${1:-$root/docs/shots/windows}"
. scripts/lib/shots.sh
shots_start
close_trade

# A press at a point of the client's window; the automation panel is a
# window of its own, pressed at points of the screen.
press() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
press_screen() { xdotool mousemove "$1" "$2" click 1; }
key() { xdotool key --window "$window" "$1"; }
# The chat cleared (Delete) before a window opens, so that its lines do not
# show through; the notice that it was cleared fades first.
clear_chat() {
  rest
  key Delete
  sleep 6
}
# A picture of the screen as it is.
snap() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -colors 192 +dither "PNG8:$out/$1.png"
  echo "window-shots: $out/$1.png"
}

# The automation panel (F12) beside the game screen, each of its tabs.
clear_chat
key F12
sleep 2
snap automation-potions
press_screen 318 131
sleep 1.5
snap automation-maps
press_screen 378 131
sleep 1.5
snap automation-compose
press_screen 258 131
sleep 0.5
key F12
sleep 1

# The command window (指令 on the right) on its 动作 tab, and the choice
# window of its 切磋.
press 778 222
sleep 1
press 310 192
sleep 1
snap commands-actions
press 412 222
sleep 1.5
snap sparring-choice
key Escape
sleep 1

# The storyteller (4, 13), the camera slid left: his first two pages.
slide left
clear_chat
press 192 405
sleep 3
rest
sleep 1
snap storyteller
press 607 300
sleep 1.5
rest
sleep 0.5
snap storyteller-page2
key Escape
sleep 1

# Down the village's south road to the tool exchange (1, 22): its list, the
# mouse on a group showing that group's tools.
walk 480 590
slide down
walk 480 880
slide down
clear_chat
press 48 260
sleep 3
xdotool mousemove --window "$window" 380 193
sleep 1.5
snap tool-exchange
press 675 100
sleep 1

# Back up to the crossing (10, 10).
slide up
walk 480 590
slide up
walk 480 480

# The banker (17, 8), the camera slid right: his questions, then the
# storage window of 寄放物品.
slide right
clear_chat
press 415 160
sleep 3
rest
sleep 1
snap bank
press 345 370
sleep 2
rest
sleep 1
snap bank-storage
press 597 102
sleep 1
