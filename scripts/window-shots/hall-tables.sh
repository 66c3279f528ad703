# The game hall's other tables (娱乐场 on the command window's 动作 tab),
# each at table 1 a few seconds after sitting down, on a client of its own:
# 象棋 with its clocks and move counts, 象棋麻将 with the player's four pieces
# dealt and the turn's countdown, 步步高升 (the card game) with the thirteen
# cards dealt and the countdown.
. scripts/lib/board-shots.sh
# NAME ROW SECONDS: the game of the choice's row at y ROW (象棋 232, 象棋麻将
# 282, 步步高升 307).
table_play() {
  local name=$1 row=$2 wait=$3
  case " ${HALL_GAMES:-$name} " in
    *" $name "*) ;;
    *) return 0 ;;
  esac
  clear_chat
  open_game_lobby "$row"
  press 358 106
  sleep 1
  press 341 438
  rest
  sleep "$wait"
  snap "game-$name"
  client_stop
  client_start
  rest
}
table_play chess 232 4
table_play chess-mahjong 282 6
table_play cards 307 8
