# The carriage timetable 时刻表 (1, 19) of the village, down the road and
# at the view's left edge: the list of lines from its drop button
# (timetable-lines) and the stations and times of 一环(卯) (timetable), the
# player's own station in red.
slide down
walk 480 750
slide down
walk 480 900
slide left
clear_chat
# The post stands at about (47, 240); the window's near-black sheet.
hover=1 open_window "the timetable" 47 240 "420 300 080C10"
# The drop button (200, 46 in the window at 290, 85, inside its 8-pixel
# border).
press 506 148
sleep 1
rest
snap timetable-lines
press 430 184
sleep 1
rest
snap timetable
