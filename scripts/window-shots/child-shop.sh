# The own child 小宝 beside the player at the start (at about 442, 262): a
# right press opens the kids menu (kids-menu); its 购买物品 the shopping list
# (child-shop), a row under the mouse its item pop-up (child-shop-item),
# which stays when the mouse leaves (until the next press).
clear_chat
xdotool mousemove --window "$window" 442 262
sleep 1
xdotool click 3
sleep 1.5
rest
sleep 0.5
snap kids-menu
press 501 213
rest
sleep 2
snap child-shop
xdotool mousemove --window "$window" 340 152
sleep 1.5
snap child-shop-item
