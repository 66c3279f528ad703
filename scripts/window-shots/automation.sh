# The automation panel (F12) beside the game screen, each of its tabs.
clear_chat
key F12
sleep 2
snap automation-potions
press_screen 318 131
sleep 1.5
snap automation-maps
press_screen 378 131
sleep 1.5
snap automation-compose
press_screen 258 131
sleep 0.5
key F12
sleep 1
