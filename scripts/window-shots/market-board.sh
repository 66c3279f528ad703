# The market street 集市街 (door 24), the camera slid east: the confession
# board 告白榜 (20, 12) at about (247, 340). Its menu (board-menu); 观赏告白功能
# the ranking 告白排行榜 (board-ranking); the mouse on its first row, the
# letter's pop-up beside it (board-letter); the ranking's close box takes
# both away (board-closed).
district_west 24
slide right
open_window "the confession board's menu" 247 340
sleep 1
snap board-menu
# The menu's first row, 观赏告白功能 (at 280, 120; rows 70 down, 30 apart).
press 399 198
rest
sleep 2
snap board-ranking
# The ranking's first row (at 170, 140; rows 40 in, 90 down).
xdotool mousemove --window "$window" 250 238
sleep 1.5
snap board-letter
# The close box (the list's width - 23, 8).
press 450 156
rest
sleep 1.5
snap board-closed
