# The harbour district (码头, door 34), past the camera's slide east: the
# escort agency's boss 镖局老板 (28, 8) at about (631, 150). 托镖 opens the
# consignment window; a click on the 精钢刀 (the weapons tab's second cell)
# asks the fee, the boss's portrait beside it (harbour-escort-fee); 否 puts
# it away. 领取托镖物品 lists the two parcels, each row its goods and its
# sender (harbour-escort-goods); the close box puts the list away.
district_west 34
slide right
open_window "the escort boss's question" 631 150 "400 110 312C39"
sleep 1
press 330 336
sleep 2
xdotool mousemove --window "$window" 287 210
sleep 0.5
xdotool click 1
rest
sleep 2
snap harbour-escort-fee
press 330 354
rest
sleep 2
open_window "the escort boss's question" 631 150 "400 110 312C39"
sleep 1
press 340 354
sleep 2
xdotool mousemove --window "$window" 300 180
sleep 1
snap harbour-escort-goods
press 634 124
rest
sleep 1
