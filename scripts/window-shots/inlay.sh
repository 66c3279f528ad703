# The command window's 动作 tab, its 镶嵌: the choice 镶嵌强化 (inlay-choice),
# 武防镶嵌 (inlay-arms: the two slots below the bag list) and, from the
# choice again, 石头强化 (inlay-stone).
inlay_choice() {
  press 778 222
  sleep 1
  press 310 192
  sleep 1
  press 412 340
  rest
  sleep 1.5
}
clear_chat
inlay_choice
snap inlay-choice
press 399 198
rest
sleep 1.5
snap inlay-arms
# 取消 (200, 385 in the window at 277, 24).
press 512 424
rest
sleep 1.5
inlay_choice
press 399 228
rest
sleep 1.5
snap inlay-stone
