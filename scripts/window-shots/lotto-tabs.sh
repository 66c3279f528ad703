# The lotto seller 彩票商 (8, 8) of the market street (door 24) at about
# (311, 148): 购买乐透彩 opens the purchase window (lotto-own); its tabs
# 聪明包牌, 连碰包牌 and 组合包牌 (lotto-smart, lotto-full, lotto-combo), whose
# labels are white plates with their letters cut out, on the sheet's dark
# wells. Its close box closes it; a second 购买乐透彩 opens it again and a
# press on a tab keeps it open (lotto-again).
buy() {
  again=walk_back
  open_window "the lotto seller's question" 311 148 "640 420 312C39"
  again=""
  sleep 1
  press 340 337
  rest
  sleep 2
}
district_west 24
buy
snap lotto-own
for tab in 217:smart 326:full 435:combo; do
  press "${tab%%:*}" 90
  rest
  sleep 1.5
  snap "lotto-${tab##*:}"
done
# The close box (545, 9 in the window at 150, 50).
press 703 67
rest
sleep 1.5
buy
press 217 90
rest
sleep 1.5
snap lotto-again
