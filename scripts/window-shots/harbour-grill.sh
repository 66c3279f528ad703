# The harbour district (码头, door 34): the farm keeper 农场管事 (8, 12) at
# about (311, 330); his menu (harbour-grill-menu), its 生一堆营火 lights the
# player's campfire west of him with a chicken on its grill
# (harbour-grill-fire); walked up to it, a click on the fire opens
# the grill (harbour-grill: the chicken on a grill slot, three 生鱼 in the
# grid); a fish dragged onto the grill's middle roasts beside it, two left
# in the grid (harbour-grill-fish).
district_west 34
again=walk_back
open_window "the farm keeper's menu" 311 330
again=""
sleep 1
snap harbour-grill-menu
press 360 336
rest
sleep 3
snap harbour-grill-fire
# Up to the fire (its foot at about 212, 420), then a click on its flames.
xdotool mousemove --window "$window" 262 395 click 1
sleep 8
rest
open_window "the grill" 212 375
sleep 2
snap harbour-grill
# The first fish of the grid (its cell at 410, 180) onto the grill's middle.
drag 428 198 360 230 294 257
sleep 2
rest
snap harbour-grill-fish
