# The banker (17, 8), the camera slid right: his questions, then the
# storage window of 寄放物品.

slide right
clear_chat
# He stands at about (415, 160). A press that misses him walks the player
# up behind the banker, his two followers crowding round, where a press on
# the banker was seen to open nothing: the player then goes down onto the
# road below him (816, 480) before the next try. (No Escape: with no window
# open it folds the control bar away.)
down_to_road() {
  xdotool mousemove --window "$window" 416 300 click 1
  rest
  sleep 4
}
again=down_to_road
open_window "the banker's questions" 415 160 "640 420 312C39" "400 110 312C39"
again=""
sleep 1
snap bank
# 3. 寄放物品: the storage window on its brown panel, its close box at the
# top right.
open_window "the storage window of 寄放物品" 345 370 "230 400 5A4529" "400 95 5A4529" "597 102 FFF3D6"
sleep 1
snap bank-storage
press 597 102
rest
closed "the storage window" 400 95 5A4529
