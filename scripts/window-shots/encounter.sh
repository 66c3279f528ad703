# The wayfarer 行路人 (52, 16) again: 上路走走 brings the roadside encounter
# (encounter: the drunk's situation, four reactions, the countdown; the
# player stands in the portrait's frame), a reaction its outcome with the
# arrow (encounter-outcome).
to_door 2376
slide down
walk 2376 744
clear_chat
open_window "the wayfarer's question" $((52 * 48 - OX)) $((16 * 48 - OY - 35)) "640 420 312C39"
sleep 1
press 340 336
rest
sleep 2
snap encounter
press 360 309
rest
sleep 1.5
snap encounter-outcome
