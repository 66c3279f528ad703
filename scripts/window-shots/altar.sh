# The altar door 圣兽坛 (12, 3) in the masters' hall: the altar map 9606
# with the black tortoise's statue (玄武), its name under the mouse and its
# forge menu on a click.

to_altar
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
