# Items of the bag's 其他 page used by a right click, each window pictured
# and closed at its close box: the weapon upgrade stone's list (请选择武器装备,
# its scroll bar on its panel), the crystal furnace (five bag items a row on
# the grid's ground), the owl's list 寻找资源, the bullet's gun list and the
# loading window, and (first) the hundred-pocket bag's take-out window with
# its 取消, which leaves the window open.
. scripts/lib/bag-cells.sh
clear_chat
# Uses the item of icon colour $1 on the 其他 page; the inventory window
# gives way to what the item opens.
use_other() {
  bag_open 305
  bag_find "$1"
  bag_use
  sleep 1
}

use_other 6B7929
snap items-bag-menu
# 2.取出物品.
press 420 238
sleep 2
rest
snap items-bag-take
# 取消 (300, 300 in the window at 170, 80): the list goes back, the window
# stays.
press 494 390
sleep 1
rest
snap items-bag-cancel
press 668 103
sleep 1
rest
use_other 52594A
snap items-upgrade-list
press 548 166
sleep 1

use_other 946173
snap items-furnace
press 637 117
sleep 1

use_other AD9273
snap items-owl-list
# Its close box at the list's top right (300 + 195 - 23, 200 + 8).
press 480 216
sleep 1

use_other 9C9E63
snap items-gun-list
# The first row of the list: the 火枪.
press 400 218
sleep 2
rest
snap items-gun-loading
press 693 63
sleep 1

