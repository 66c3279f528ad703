# The game hall's five-in-a-row table (娱乐场 on the command window's 动作
# tab, 五子棋): 石磊's table 1 as it opens (the game shows no box at the
# start; he moves first, black), and after five of the player's white
# stones in a row, their blinking over, the box 你赢了！是否再玩一局？; No
# leaves for the map.
. scripts/lib/board-shots.sh
board_buttons_aside
clear_chat
board_sit 257
board_stone 9 9 101418
rest
sleep 0.5
snap five-opening
# His stones in order: (9, 9), (10, 10), (8, 10), (11, 8), (7, 12); the
# player's along row 6 from (7, 6), each within the move's 30 seconds.
his=(9 9 10 10 8 10 11 8 7 12)
for ((k = 0; k < 5; k++)); do
  board_stone "${his[2 * k]}" "${his[2 * k + 1]}" 101418
  board_play $((7 + k)) 6
done
board_question 30 || fail "the win (你赢了) did not show"
# The five stones blink for five seconds from the last one.
sleep 3
for ((k = 0; k < 5; k++)); do board_stone $((7 + k)) 6 FFFBFF; done
snap five-won
board_leave
