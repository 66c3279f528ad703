# The shark keeper 鲨鱼师傅 (12, 12) on the harbour: his question, its 照顾鲨鱼
# the fish window of 小鲨 (one close box, which closes it); asked again, its
# 训练 the training field (the message log stays over the map's edge, as a
# hosted game keeps it) and the map once the training ends.

district_west 34
# He stands at about (503, 340); his question's dark panel; its second
# answer, 照顾鲨鱼.
care() {
  open_window "鲨鱼师傅's question" 503 340 "640 420 312C39" "400 110 312C39"
  sleep 1
  ${1:-:}
  press 350 353
  sleep 2
  rest
}
again=walk_back
care "snap shark-question"
again=""
snap shark-menu
# The fish window's close box (505, 13 in the window at 133, 90).
press 646 111
sleep 1
rest
snap shark-closed
again=walk_back
care
again=""
# 训练, the first of the six buttons along the window's foot (133 + 28,
# 90 + 367, 72 x 28).
press 197 471
sleep 3
rest
snap shark-training
# The training runs 30 seconds.
sleep 32
snap shark-training-end
