# The altar door 圣兽坛 (12, 3) in the masters' hall: the altar map 9606
# with the black tortoise's statue (玄武), its name under the mouse and its
# forge menu on a click.

district_west 44
walk 600 330
slide up
walk 600 168
sleep 3
grep -q "altar: 演武堂 holds headquarters 1" "$work/server.log" || fail "the altar door took the player nowhere"
rest
sleep 1
snap altar
# The statue stands at about (208, 360): its name over it while the mouse
# rests on it, then a click opens the forge menu.
xdotool mousemove --window "$window" 208 360
sleep 1.5
snap altar-statue
xdotool click 1
sleep 1.5
rest
sleep 1
snap altar-forge-menu
