# The shipyard of 改造 (10,000 money): first the estate agent 房产经纪
# (56, 13) at the village road's east end, the camera slid down, whose
# 领取购地款 tops the purse up (the server keeps it for the next login);
# then the harbour district (码头, door 34), out of the party, the
# shipwright 造船厂管事 (20, 8) past the camera's slide east: 改造, the ship
# 演武号, the yard.
to_door 2712
slide down
snap debug1
open_window "the estate agent's question" 632 205 "400 110 312C39"
sleep 1
press 340 336
sleep 2
snap harbour-yard-money
client_stop
client_start
rest
district_west 34
# 指令, its 动作 tab, 解散队伍; Esc puts the command window away.
press 778 222
sleep 1
press 310 192
sleep 1
press 412 262
sleep 1.5
key Escape
sleep 1
rest
slide right
open_window "the shipyard menu" 247 150
sleep 1
press 443 249
rest
sleep 2
snap harbour-yard-choice
