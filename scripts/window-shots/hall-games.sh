# The games keeper 游戏总管 (4, 8) of the game hall 游艺馆 (map 3000, behind
# the door at cell 29 of the village's east road): each game taken while it
# runs, a few seconds after its start, on a client of its own (most games
# cannot be left before their end). HALL_GAMES names the games to take
# (default all of them: the names below).

# The keeper's question, the camera on the district's west half.
keeper_question() {
  district_west 29
  again=walk_back
  open_window "the games keeper's question" 119 148 "640 420 312C39" "400 110 312C39"
  again=""
}
# Presses the answer rows (1..6) in turn: the second question follows the
# first in the same window, the last answer starts the game.
answer_rows() {
  local row
  for row in "$@"; do
    xdotool mousemove --window "$window" 340 $((337 + 17 * (row - 1)))
    sleep 0.5
    xdotool click 1
    sleep 1.5
  done
}
# NAME SECONDS ROW...: the game of those answers, its picture SECONDS after
# the last answer; then a fresh client for the next.
hall_game() {
  local name=$1 wait=$2
  shift 2
  case " ${HALL_GAMES:-$name} " in
    *" $name "*) ;;
    *) return 0 ;;
  esac
  keeper_question
  answer_rows "$@"
  sleep "$wait"
  snap "game-$name"
  client_stop
  client_start
  rest
}

hall_game puzzle-menu 0 4
hall_game catch-menu 0 5
hall_game action-menu 0 6
hall_game more-menu 0 6 6
hall_game fish 6 5 3
hall_game toad 4 5 5
hall_game cake 7 5 6
