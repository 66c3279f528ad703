# The rebirth window of the 脱胎换骨丹 at the end of the bag's 其他 page,
# used by a right click: the seven attributes and the one free point. It
# closes again by Esc, nothing confirmed.
. scripts/lib/bag-cells.sh
# The window's dark face and the well of 剩余点数.
rebirth_open() { [ "$(pixel 455 100)" = 312C42 ] && [ "$(pixel 300 250)" = 312C42 ] && [ "$(pixel 437 363)" = EFE7CE ]; }

bag_open 305
bag_find 94345A
# The chat cleared once the page is scrolled (the scrolling takes a while).
clear_chat
bag_use
rebirth_open || fail "the 脱胎换骨丹 opened no rebirth window"
snap rebirth
key Escape
sleep 1
! rebirth_open || fail "Esc did not close the rebirth window"
# The inventory window, still open below it.
key Escape
sleep 1
