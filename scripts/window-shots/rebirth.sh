# The rebirth window of the 脱胎换骨丹 at the end of the bag's 其他 page,
# used by a right click: the seven attributes and the one free point. It
# closes again at its close box, nothing confirmed.
. scripts/lib/bag-cells.sh
# The window's dark face and the well of 剩余点数.
rebirth_open() { [ "$(pixel 455 100)" = 312C42 ] && [ "$(pixel 300 250)" = 312C42 ] && [ "$(pixel 437 363)" = EFE7CE ]; }

bag_open 305
bag_find "$(icon_of 28905)"
# The chat cleared once the page is scrolled (the scrolling takes a while).
clear_chat
bag_use
rebirth_open || fail "the 脱胎换骨丹 opened no rebirth window"
snap rebirth
# Its close box (300, 20 in the window at 250, 50); Esc only folds the
# control bar.
press 560 80
sleep 1
rest
! rebirth_open || fail "the close box did not close the rebirth window"
# The inventory window, still open below it, at its close box.
press 589 104
sleep 1
rest
