# The ship panel: 小白 boarded first with the pet merchant Q宝商人 (28, 8)
# of the market street (集市街, door 24), at about (631, 150) past the
# camera's slide east (harbour-ship-merchant; 寄养身上的Q宝 and the box's
# 确定); then on the harbour district (码头, door 34), out of the party,
# the dock master 船坞管事 (8, 8) at about (311, 150) (harbour-ship-dock):
# 领船出海, the own ship 演武号 (harbour-ship-list), the supply window at the
# harbour, map 9853 (harbour-ship-supply), its 确定 and the invitation
# (harbour-ship-invite), its OK and "确定要出海吗？" (harbour-ship-sail), whose
# OK sets sail: the ship panel in place of the control bar
# (harbour-ship-panel). One client throughout: a new login brings the pet
# back to the player's side.
district_west 24
slide right
open_window "the pet merchant's menu" 631 140
sleep 1
snap harbour-ship-merchant
press 360 353
rest
sleep 2
# The box 寄养Q宝成功! and its 确定.
press 396 315
rest
sleep 1
back_to_village 1176
district_west 34
leave_party
rest
open_window "the dock menu" 311 150
sleep 1
snap harbour-ship-dock
press 447 186
rest
sleep 2
snap harbour-ship-list
press 440 231
rest
sleep 4
snap harbour-ship-supply
press 346 425
rest
sleep 3
snap harbour-ship-invite
# The invitation's OK (65, 270 in the window at 380, 114) with nobody
# invited, then the OK of "确定要出海吗？".
press 469 394
rest
sleep 2
snap harbour-ship-sail
press 361 305
rest
sleep 4
snap harbour-ship-panel
