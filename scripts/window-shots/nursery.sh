# 育婴婆婆 (12, 12) on the market street: talked to, her answer 产婆功能
# opens the midwife's list; its 育婴中心 the nursery's list; its
# 探视未成年小孩 the child view with 小宝, its arrow 小玉.

district_west 24
# She stands at about (503, 340); her question's dark panel.
again=walk_back
open_window "育婴婆婆's question" 503 340 "640 420 312C39" "400 110 312C39"
again=""
# Its one answer 1. 产婆功能: the midwife's list on its sand panel, the
# brown band under its title.
open_window "the list 产婆功能" 350 337 "300 420 CEB68C" "420 118 7B3C18"
sleep 0.5
snap nursery-midwife
# 育婴中心, the list's second row: the nursery's list on its pale panel,
# the midwife's closed.
open_window "the list 育婴中心" 432 232 "300 350 F7EBD6" "515 350 F7EBD6"
closed "the list 产婆功能" 420 118 7B3C18
sleep 0.5
snap nursery-center
# 探视未成年小孩 asks the server for the children: the child view, its
# arrow to the next child at (352, 402).
open_window "the child view" 408 245 "200 90 E7D7BD" "300 250 F7F3E7" "352 402 FFEB94"
closed "the list 育婴中心" 300 350 F7EBD6
sleep 1
snap child-view
# The arrow to the second child, which shows the arrow back instead.
open_window "the child view's second child" 352 402 "242 402 FFEB94" "352 402 E7D7BD"
sleep 1
snap child-view-2
# Its close box at the top right.
press 662 87
rest
closed "the child view" 200 90 E7D7BD
