# The shipyard of 改造 (10,000 money): first the estate agent 房产经纪 at
# the village road's east end, whose 领取购地款 tops the purse up (the
# server keeps it for the next login); then the harbour district (码头,
# door 34), out of the party, the shipwright 造船厂管事 (20, 8) at about
# (567, 345): 改造 (harbour-yard-choice: the ship 演武号), the yard with
# the mast in its slot and the four parts on their tabs (harbour-yard); the
# cannon dragged from its tab onto slot 5 and drawn there; the first
# builder's place opens the part-making window, 小桅杆 chosen
# (harbour-yard-making: its picture, 耐久度, 需要材料 木材x1, 影响动力); its
# 自制 puts the captain to work with the timer bar under the place
# (harbour-yard-builder).
to_door 2712
# The agent stands below his board, at about (607, 395).
open_window "the estate agent's question" 607 395 "400 110 312C39"
sleep 1
press 360 337
sleep 2
client_stop
client_start
rest
PX=480 PY=480 OX=80 OY=180 MW=2880 MH=1920
to_door 1656
into_district 1656
leave_party
# Esc folds the control bar, and the side buttons go with it: they stand
# over the shipyard's builder places at the screen's right edge.
key Escape
sleep 1
rest
open_window "the shipyard menu" 567 345 "450 400 EFE3C6"
sleep 1
press 443 249
rest
sleep 2
snap harbour-yard-choice
press 440 231
rest
sleep 3
key Delete
sleep 6
snap harbour-yard
# The cannon's tab (the second) onto slot 5 (328, 190).
drag 190 555 300 400 358 220
sleep 2
rest
# The first builder's place, then 小桅杆.
press 760 107
sleep 2
press 280 112
sleep 1
snap harbour-yard-making
press 456 425
sleep 3
rest
snap harbour-yard-builder
