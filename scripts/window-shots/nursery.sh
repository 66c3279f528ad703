# 育婴婆婆 (12, 12) on the market street: talked to, her answer 产婆功能
# opens the midwife's list; its 育婴中心 the nursery's list; its
# 探视未成年小孩 the child view with 小宝, its arrow 小玉.

# True once the screen pixel (x, y) shows RRGGBB, tried for about 5 s.
nursery_shows() {
  local _
  for _ in $(seq 10); do
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.5
  done
  return 1
}
# Presses (x, y) until the pixels given as "x y RRGGBB" ... all show, three
# times at most; otherwise names the window that did not open and stops.
# The mouse rests on the point before the press: a person takes the click
# only once the mouse has hovered over them for a frame or two (else the
# player walks there); before another try the command in nursery_again
# (if any) puts things back.
nursery_open() {
  local what=$1 x=$2 y=$3 try check ok
  shift 3
  for try in 1 2 3; do
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 1
    xdotool click 1
    rest
    ok=1
    for check in "$@"; do
      # shellcheck disable=SC2086
      nursery_shows $check || { ok=0; break; }
    done
    ((ok)) && return 0
    echo "window-shots: $what not open yet (try $try)" >&2
    ${nursery_again:-:}
  done
  echo "window-shots: $what never opened" >&2
  exit 1
}
# Stops unless the screen pixel (x, y) no longer shows RRGGBB: the window
# that showed it closed.
nursery_closed() {
  local _
  for _ in $(seq 10); do
    [ "$(pixel "$2" "$3")" != "$4" ] && return 0
    sleep 0.5
  done
  echo "window-shots: $1 did not close" >&2
  exit 1
}

to_door 1176
into_district 1176
walk 792 330
slide down
slide left
clear_chat
# She stands at about (503, 340); her question's dark panel. A press that
# missed her walked the player up behind her, where she may take no press:
# the player walks back (792, 330, at (720, 138) on the screen).
nursery_back() {
  xdotool mousemove --window "$window" 720 138 click 1
  rest
  sleep 4
}
nursery_again=nursery_back
nursery_open "育婴婆婆's question" 503 340 "640 420 312C39" "400 110 312C39"
nursery_again=""
# Its one answer 1. 产婆功能: the midwife's list on its sand panel, the
# brown band under its title.
nursery_open "the list 产婆功能" 350 337 "300 420 CEB68C" "420 118 7B3C18"
sleep 0.5
snap nursery-midwife
# 育婴中心, the list's second row: the nursery's list on its pale panel,
# the midwife's closed.
nursery_open "the list 育婴中心" 432 232 "300 350 F7EBD6" "515 350 F7EBD6"
nursery_closed "the list 产婆功能" 420 118 7B3C18
sleep 0.5
snap nursery-center
# 探视未成年小孩 asks the server for the children: the child view, its
# arrow to the next child at (352, 402).
nursery_open "the child view" 408 245 "200 90 E7D7BD" "300 250 F7F3E7" "352 402 FFEB94"
nursery_closed "the list 育婴中心" 300 350 F7EBD6
sleep 1
snap child-view
# The arrow to the second child, which shows the arrow back instead.
nursery_open "the child view's second child" 352 402 "242 402 FFEB94" "352 402 E7D7BD"
sleep 1
snap child-view-2
# Its close box at the top right.
press 662 87
rest
nursery_closed "the child view" 200 90 E7D7BD
