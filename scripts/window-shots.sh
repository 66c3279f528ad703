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
# runs their service wherever the player stands, once the mouse has rested
# on them for a moment (a press that comes with the move lands on the
# ground, and the player walks there). The steps of the banker, the nursery
# and the jail rest the mouse first, check with pixels that the window
# opened, try again, and stop with a message when it never does.
#
# Needs Xvfb, xdotool and ImageMagick (apt-get install -y xvfb xdotool
# imagemagick).
# Each step is a file of scripts/window-shots/, run on a client of its own
# that starts at the village's start once 石磊's trade offer is closed (the
# server runs on for all of them). Its pictures are named in it.
# Usage: scripts/window-shots.sh [-o OUTDIR] [STEP ...]   (default
# docs/shots/windows and every step, e.g. bank jail; QZ_JOBS sets the
# build's parallel jobs)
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

for step in "${steps[@]}"; do
  echo "window-shots: $(basename "$step" .sh)"
  client_start
  close_trade
  . "$step"
  client_stop
done
