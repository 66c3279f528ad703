# Shared by the window pictures' game hall steps (sourced by
# scripts/window-shots/hall-games.sh and hall-stalls.sh, with the helpers of
# window-shots.sh): a person's question in the game hall 游艺馆 (map 3000,
# behind the door at cell 29 of the village's east road), its answers, and
# the game or table they open taken while it runs, on a client of its own
# (most games cannot be left before their end). HALL_GAMES names the
# pictures to take (default all of the step's).

# The question of the person standing at (x, y) of the screen, the camera
# on the district's west half: the games keeper (4, 8) at (119, 148), the
# dice keeper (8, 8) at (311, 148), the slot attendant (12, 8) at (503, 148).
hall_question() {
  district_west 29
  again=walk_back
  open_window "the question at $1,$2" "$1" "$2" "640 420 312C39" "400 110 312C39"
  again=""
}
# Presses the answer rows (1..6) in turn: a second question follows the
# first in the same window, the last answer starts the game.
hall_answers() {
  local row
  for row in "$@"; do
    xdotool mousemove --window "$window" 340 $((337 + 17 * (row - 1)))
    sleep 0.5
    xdotool click 1
    sleep 1.5
  done
}
# NAME SECONDS X Y ROW...: the game of those answers of the person at
# (X, Y), its picture SECONDS after the last answer (after that the
# command in $before, if any, runs first); then a fresh client for the
# next.
hall_play() {
  local name=$1 wait=$2 x=$3 y=$4
  shift 4
  case " ${HALL_GAMES:-$name} " in
    *" $name "*) ;;
    *) return 0 ;;
  esac
  hall_question "$x" "$y"
  hall_answers "$@"
  sleep "$wait"
  ${before:-:}
  snap "game-$name"
  client_stop
  client_start
  rest
}
