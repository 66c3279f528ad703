# The harbour district (码头, door 34), out of the party: past the camera's
# slide east, the shipwright 造船厂管事 (20, 8) at about (375, 150); his menu's
# 造新船 opens the new-ship window (harbour-new-ship: the six kinds dark blue
# on their paper well), its close box (463, 3 in the window at 180, 100)
# puts it away; his 修理 lists the ship with its repair cost
# (harbour-repair: 快艇 演武号), whose close box (219, 3 in the window at
# 300, 144) puts it away.
district_west 34
leave_party
rest
slide right
open_window "the shipyard menu" 375 150 "450 400 EFE3C6"
sleep 1
# 造新船: the first row (135, 135 in the menu at 280, 45).
press 443 186
rest
sleep 2
snap harbour-new-ship
press 654 114
rest
sleep 1
open_window "the shipyard menu" 375 150 "450 400 EFE3C6"
sleep 1
# 修理: the third row, 63 pixels a row.
press 443 312
rest
sleep 2
snap harbour-repair
press 527 155
rest
sleep 1
