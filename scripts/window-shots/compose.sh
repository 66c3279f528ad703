# The composing windows of two tools on the bag's 原料 page, used by a
# right click: the 药钵 (item 45017) lists the medicines it makes; the
# 裁缝工具 (item 45006) first asks for the kind of piece, 衣 picked from the
# unfolded list, and then lists what it makes of that kind (丝绸衣).
. scripts/lib/bag-cells.sh
# The composing window's dark list (at its place, 290,64).
compose_open() { [ "$(pixel 500 250)" = 080C18 ] && [ "$(pixel 400 300)" = 080C18 ]; }
# Its 取消 closes it.
compose_close() {
  press 587 400
  sleep 1
  ! compose_open || fail "the composing window did not close"
}

clear_chat
bag_open 355
bag_find 948231
bag_use
compose_open || fail "the 药钵 opened no composing window"
snap compose-medicine
compose_close

bag_open 355
bag_find 428E63
bag_use
# The kind chooser (350,150) with its paper face; its small arrow unfolds
# the list of kinds, whose sheet lies below the chooser's name line.
[ "$(pixel 360 280)" = CEB68C ] && [ "$(pixel 540 200)" = CEB68C ] ||
  fail "the 裁缝工具 opened no kind chooser"
press 506 209
sleep 1
[ "$(pixel 400 315)" = FFFBEF ] || fail "the kind list did not unfold"
# The second row, 衣; the list folds again once a row is chosen.
press 418 268
sleep 1
[ "$(pixel 400 315)" != FFFBEF ] && [ "$(pixel 360 280)" = CEB68C ] ||
  fail "no kind was chosen in the list"
# 确定.
press 420 253
sleep 1.5
rest
sleep 0.5
compose_open || fail "the kind chooser's OK opened no composing window"
snap compose-silk
compose_close
