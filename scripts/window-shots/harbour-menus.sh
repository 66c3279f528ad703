# The harbour district (码头, door 34): the line master 车马管事 (4, 8) at
# about (119, 150) brings out the runs; the carriage (about 192, 210) waits on the lane's
# upper edge below him, its hover label (line, next stop, people aboard
# and the countdown) between the rows of name boards. Out of the party
# (the command window's 动作 tab, 解散队伍), the dock master 船坞管事 (8, 8)
# at about (311, 150) opens the dock menu (cyan rows on wood) and, past the
# camera's slide east, the shipwright 造船厂管事 (20, 8) at about (375, 150)
# the shipyard menu (dark blue rows on pale paper).
district_west 34
open_window "the line master's runs" 119 150
sleep 2
xdotool mousemove --window "$window" 192 210
sleep 1.5
snap harbour-carriage-label
rest
leave_party
rest
open_window "the dock menu" 311 150
sleep 1
snap harbour-dock-menu
# Its close box (296, 1 in the window at 280, 45).
press 587 57
rest
sleep 1
slide right
open_window "the shipyard menu" 375 150 "450 400 EFE3C6"
sleep 1
snap harbour-shipyard-menu
press 587 57
rest
sleep 1
