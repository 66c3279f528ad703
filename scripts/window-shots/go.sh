# The game hall's Go table (娱乐场 on the command window's 动作 tab, 围棋):
# 石磊's table 1 as it opens with the victory conditions, the board after
# four stones of each (his black, the player's white) and a fifth of his,
# and 石磊's resignation after the player's fifth stone with the question of
# another game; No leaves for the map.
. scripts/lib/board-shots.sh
board_buttons_aside
clear_chat
board_sit 207
shows 400 337 398E39 10 && shows 320 240 7B3C18 2 || fail "the victory conditions did not show"
rest
sleep 0.5
snap go-conditions
for try in 1 2; do
  board_press 400 337
  rest
  board_box_gone && break
  ((try < 2)) || fail "the victory conditions did not close"
done
# His stones in order: (3, 3), (15, 15), (3, 15), (15, 3), (9, 9); each of
# the player's lies beside the one before.
his=(3 3 15 15 3 15 15 3 9 9)
mine=(3 4 15 14 4 15 14 3)
for ((k = 0; k < 4; k++)); do
  board_stone "${his[2 * k]}" "${his[2 * k + 1]}" 101418
  board_play "${mine[2 * k]}" "${mine[2 * k + 1]}"
done
board_stone 9 9 101418
sleep 1
snap go-board
# The fifth: the question comes at once and covers it.
board_press $(board_point 9 10)
rest
board_question || fail "石磊's resignation (对方认输了) did not show"
sleep 0.5
snap go-resigned
board_leave
