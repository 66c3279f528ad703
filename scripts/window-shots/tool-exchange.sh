# Down the village's south road to the tool exchange (1, 22): its list on
# the dark panel, the mouse on a group showing that group's tools. The
# camera slides left first, to the village's west edge.
slide left
walk 480 590
slide down
walk 480 880
slide down
clear_chat
# He stands near the window's left edge, where a resting mouse would slide
# the camera: pressed at once.
hover=0
open_window "the list of tool groups" 48 260 "300 100 101429" "600 300 080C18" "675 100 FFF3D6"
xdotool mousemove --window "$window" 380 193
sleep 1.5
snap tool-exchange
press 675 100
rest
closed "the list of tool groups" 600 300 080C18
