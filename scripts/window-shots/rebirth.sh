# The rebirth window of the 脱胎换骨丹 at the end of the bag's 其他 page,
# used by a right click: the seven attributes and the one free point. It
# closes again at its close box, nothing confirmed (Esc folds the control
# bar and closes no window).
. scripts/lib/bag-cells.sh
# The window's dark face and the well of 剩余点数.
rebirth_open() { [ "$(pixel 455 100)" = 312C42 ] && [ "$(pixel 300 250)" = 312C42 ] && [ "$(pixel 437 363)" = EFE7CE ]; }

bag_open 305
bag_find 428E6B
# The chat cleared once the page is scrolled (the scrolling takes a while).
clear_chat
bag_use
rebirth_open || fail "the 脱胎换骨丹 opened no rebirth window"
snap rebirth
press 558 77
sleep 1
rest
! rebirth_open || fail "its close box did not close the rebirth window"
