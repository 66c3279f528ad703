# The wayfarer 行路人 (52, 16) again: 上路走走 brings the roadside encounter
# (encounter: the drunk's situation, four reactions, the countdown; the
# player stands in the portrait's frame), a reaction its outcome with the
# arrow (encounter-outcome).
to_wayfarer
press 340 336
rest
sleep 2
snap encounter
press 360 309
rest
sleep 1.5
snap encounter-outcome
