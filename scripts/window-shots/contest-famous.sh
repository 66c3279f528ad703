# The contest ground (会武场, door 39): past the camera's slide east, the
# famous-clan battle's envoy 名门之战使者 (20, 8) at about (247, 150); his
# menu, its 战利金商店 the spoils shop (contest-famous-shop: the eight
# items with their prices and the 250 spoils left), an item chosen and
# lit (contest-famous-shop-chosen), and its 确定 the purchase: the shop
# closes and the item stands on the shortcut bar (contest-famous-bought).
district_west 39
slide right
open_window "the envoy's menu 名门之战" 247 140
sleep 1
snap contest-famous-menu
press 360 353
rest
sleep 2
snap contest-famous-shop
# The first item's name (left + 68, top + 88 of the shop at 220, 80).
xdotool mousemove --window "$window" 296 176
sleep 1
snap contest-famous-shop-lit
press 296 176
rest
sleep 1
snap contest-famous-shop-chosen
# 确定 (110, 315 in the shop).
press 358 410
rest
sleep 2
snap contest-famous-bought
