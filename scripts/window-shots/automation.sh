# The automation panel (F12) beside the game screen, each of its tabs, then
# closed at its own close box.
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
# Without a window manager the panel has no title bar: its own close box
# (X, at the tab bar's right end) closes it.
press_screen 787 130
sleep 1.5
snap automation-closed
