# Shared by demo-shots.sh and window-shots.sh (sourced, not run, after
# demo-village.sh): the walks, the camera and the pictures of a client on
# the current DISPLAY. The caller sets window (the client's X window), work
# (a scratch folder) and out (the pictures' folder).

# Builds the release client, starts a virtual display and the test server's
# demo; sets work, bin and the processes that the exit stops. Needs root and
# out. client_start then logs a client in.
shots_start() {
  for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || {
      echo "shots: $tool is missing (apt-get install -y xvfb xdotool imagemagick)" >&2
      exit 1
    }
  done
  . scripts/demo-village.sh

  # QZ_BIN names a build folder whose client and tools are used as they are
  # (for example build/test, where only the test preset is built).
  if [ -n "${QZ_BIN:-}" ]; then
    bin="$(realpath "$QZ_BIN")"
  else
    scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${QZ_JOBS:-$(nproc)}"
    bin="$root/build/release"
  fi
  work="$(mktemp -d)"
  mkdir -p "$out"

  xvfb="" server="" client=""
  cleanup() {
    for p in "$client" "$server" "$xvfb"; do
      [ -n "$p" ] && kill "$p" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT

  # The demo folder with the boards' words (and every other text) drawn from
  # the CJK font.
  "$bin/tools/databuilder/databuilder" demo "$work/demo" /usr/share/fonts/truetype/wqy/wqy-microhei.ttc >/dev/null

  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  sleep 1
  demo_server_start "$bin" "$work/server.log" || { echo "shots: the test server did not start" >&2; exit 1; }
  server=$DEMO_SERVER
}

# Starts the client, logged in as demo1 in the village at the start, its
# window in window; the walk's state (below) back at the start. The server
# keeps what earlier clients did (a rescued prisoner stays free).
client_start() {
  cd "$work/demo"
  "$bin/src/qzonline" -datadir "$work/demo" -gwsip 127.0.0.1 -gwsport "$DEMO_PORT" -lsname Demo -gwsname Local \
    -account demo1 -password demo12 >>"$work/client.log" 2>&1 &
  client=$!
  cd "$root"
  demo_press_into_village "$client"
  window="$(xdotool search --sync --pid "$client" | head -1)"
  PX=480 PY=480 OX=80 OY=180 MW=2880 MH=1920
}
# Stops the client; the server lets the account log in again.
client_stop() {
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
  client=""
  sleep 1
}

# A pixel of the screen as rrggbb.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'; }
# The mouse rests on the control bar, away from the ground and its people.
rest() { xdotool mousemove --window "$window" 450 560; }


# Where the player stands (PX, PY), the camera's top-left corner (OX, OY)
# and the map's size in pixels (MW, MH), set by client_start.
# The camera's rules for a frame with the player at (x, y) walking in
# direction dir (0 north, 2 west, 4 south, 6 east).
follow() {
  local x=$1 y=$2 dir=$3 d
  d=$((x - OX))
  if ((d < 40)); then
    ((dir == 6)) && d=40 || d=100
    OX=$((x - d))
  elif ((d > 760)); then
    ((dir == 4 || dir == 0 || dir == 6)) && d=700 || d=760
    OX=$((x - d))
  fi
  d=$((y - OY))
  if ((d < 100)); then
    ((dir == 0 || dir == 2 || dir == 6)) && d=160 || d=100
    OY=$((y - d))
  elif ((d > 440)); then
    ((dir == 2 || dir == 4 || dir == 6)) && d=380 || d=440
    OY=$((y - d))
  fi
  OX=$((OX < 0 ? 0 : OX > MW - 800 ? MW - 800 : OX))
  OY=$((OY < 0 ? 0 : OY > MH - 600 ? MH - 600 : OY))
}
# A click on the ground at map pixel (x, y), which must be in view and
# clear of the windows on it (the chat at the top left, the buttons at the
# top right and down the right edge, the control bar at the bottom).
click_at() {
  local sx=$(($1 - OX)) sy=$(($2 - OY))
  if ((sx < 290 || sx > 750 || sy < 60 || sy > 415)); then
    echo "shots: map point $1,$2 is at $sx,$sy on the screen, outside the ground's free part" >&2
    exit 1
  fi
  # A click on the player's own figure is no walk.
  if (($1 > PX - 30 && $1 < PX + 30 && $2 > PY - 90 && $2 <= PY)); then
    echo "shots: map point $1,$2 lies on the player's own figure" >&2
    exit 1
  fi
  xdotool mousemove --window "$window" "$sx" "$sy" click 1
  rest
}
# Walks straight along a row or a column to (x, y) and waits for the walk
# (about 150 pixels a second) to end.
walk() {
  local x=$1 y=$2 dir step distance
  if ((x != PX && y != PY)); then
    echo "shots: no straight walk from $PX,$PY to $x,$y" >&2
    exit 1
  fi
  click_at "$x" "$y"
  if ((x > PX)); then dir=6; elif ((x < PX)); then dir=2; elif ((y > PY)); then dir=4; else dir=0; fi
  distance=$((x - PX + y - PY))
  distance=${distance#-}
  for ((step = 3; step < distance; step += 3)); do
    case $dir in
      6) follow $((PX + step)) "$PY" $dir ;;
      2) follow $((PX - step)) "$PY" $dir ;;
      4) follow "$PX" $((PY + step)) $dir ;;
      0) follow "$PX" $((PY - step)) $dir ;;
    esac
  done
  follow "$x" "$y" $dir
  PX=$x PY=$y
  sleep "$(awk -v d="$distance" 'BEGIN { printf "%.1f", d / 130 + 0.8 }')"
}
# The mouse at the window's right (left, bottom, top) edge until the camera
# rests: it slides while the player is more than 80 pixels from the left
# edge (less than 720; more than 140 from the top; less than 400).
slide() {
  case $1 in
    right)
      xdotool mousemove --window "$window" 799 380
      while ((PX - OX > 80 && OX < MW - 800)); do OX=$((OX + 32 > MW - 800 ? MW - 800 : OX + 32)); done
      ;;
    left)
      xdotool mousemove --window "$window" 0 380
      while ((PX - OX < 720 && OX > 0)); do OX=$((OX - 32 < 0 ? 0 : OX - 32)); done
      ;;
    down)
      xdotool mousemove --window "$window" 400 599
      while ((PY - OY > 140 && OY < MH - 600)); do OY=$((OY + 32 > MH - 600 ? MH - 600 : OY + 32)); done
      ;;
    up)
      xdotool mousemove --window "$window" 400 0
      while ((PY - OY < 400 && OY > 0)); do OY=$((OY - 32 < 0 ? 0 : OY - 32)); done
      ;;
  esac
  sleep 1.5
  rest
}
# Steps onto the door at map pixel (x, y) from the cell below it and waits
# for the map behind it; the player then stands at (x2, y2) of a map of
# w x h pixels, the camera centred on it.
through_door() {
  click_at "$1" "$2"
  sleep 4
  PX=$3 PY=$4 MW=$5 MH=$6
  OX=$((PX - 400)) OY=$((PY - 300))
  OX=$((OX < 0 ? 0 : OX > MW - 800 ? MW - 800 : OX))
  OY=$((OY < 0 ? 0 : OY > MH - 600 ? MH - 600 : OY))
}
# A picture of the screen, the chat cleared first (Delete) so that it
# covers less of the ground.
shot() {
  rest
  xdotool key --window "$window" Delete
  # The notice that the chat was cleared fades first.
  sleep 6
  import -window root "$work/shot.png"
  convert "$work/shot.png" -colors 192 +dither "PNG8:$out/$1.png"
  echo "shots: $out/$1.png"
}


# Walks east along the village's road (y 480) to the door at map pixel x
# $1 of row 8, in legs that end in view; the camera slides on when the door
# lies beyond the view, and stops where the door is still a leg's length
# ahead. Then a cell down from the road, below the door (a click closer
# above the feet would land on the player's own figure).
to_door() {
  local door=$1 leg
  ((PY == 480)) || walk "$PX" 480
  while ((PX != door)); do
    if ((door - OX <= 750)); then
      walk "$door" 480
      continue
    fi
    leg=$((OX + 750 < door - 250 ? OX + 750 : door - 250))
    if ((leg > PX)); then walk "$leg" 480; else slide right; fi
  done
  walk "$door" 528
}
# Up the door's column onto the door at map pixel x $1 and into the
# district, at (16, 5).
into_district() { through_door "$1" 408 792 264 1536 1056; }
# From the district's road (x 792) back up through its door 回村 (16, 3),
# onto the village cell below the district's door at map pixel x $1.
back_to_village() {
  slide left
  slide up
  through_door 792 168 "$1" 456 2880 1920
}
