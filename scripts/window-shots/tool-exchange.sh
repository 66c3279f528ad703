# Down the village's south road to the tool exchange (1, 22): its list, the
# mouse on a group showing that group's tools.
walk 480 590
slide down
walk 480 880
slide down
clear_chat
press 48 260
sleep 3
xdotool mousemove --window "$window" 380 193
sleep 1.5
snap tool-exchange
press 675 100
sleep 1
