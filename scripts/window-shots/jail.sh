# The jailer 狱卒 (12, 12) in the masters' hall: the list 狱中玩家名单 of
# the two prisoners and their release times. Nobody is rescued (the server
# keeps the prisoners for the steps after this one).

district_west 44
# He stands at about (503, 340); the list's dark panel, its top and its
# bottom, and its close box.
again=walk_back
open_window "the list 狱中玩家名单" 503 340 "420 100 293039" "570 420 293039" "559 105 FFF3D6"
again=""
sleep 1
snap jail-list
# Its close box at the top right.
press 559 105
rest
closed "the list 狱中玩家名单" 420 100 293039
