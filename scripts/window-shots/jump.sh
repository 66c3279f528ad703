# The light-foot jump of the demo character's shoes (踏云靴) at the
# village's start: Alt+J lights the cells within ten steps, a press on one
# sends the jump (159/7) and the server sets the character down there
# (message 7), the view with it.
clear_chat
key alt+j
sleep 1
snap jump-range
# Six cells right and four up of the character (at 400, 300 on the screen),
# the mouse at rest there first: a press goes to what the last drawn frame
# found under the mouse, and one that came with the move went to the control
# bar, where the mouse rested before.
xdotool mousemove --window "$window" 496 236
sleep 0.5
xdotool click 1
rest
sleep 2
grep -q "jump (159/7): 480,480 -> 576,416" "$work/server.log" || fail "the server saw no jump to 576,416"
snap jump-landed
