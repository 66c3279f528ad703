# The contest ground (会武场, door 39): past the camera's slide east, the
# famous-clan battle's envoy 名门之战使者 (20, 8) at about (247, 150): his
# 名门人物 (contest-famous-characters: nine characters a page with their
# prices, the chosen one red, its figure and its special skill), put away at
# its cancel button (365, 350 in the window at 100, 60); his 开启或加入名门之战
# and the chooser's 『 开启』 (30, 42 in the chooser at 300, 160) the
# lobby (contest-famous-lobby: 柳青 and 石磊, who came up beside the envoy,
# in camps 2 and 3), closed at its close box; and the champion king's envoy
# 冠军王使者 (24, 12) at about (439, 342): 冠军王奖品 opens the prize box
# (contest-king-prizes: its title on the plain dark band, five prizes).
district_west 39
slide right
open_window "the envoy's menu 名门之战" 247 140
sleep 1
press 360 371
rest
sleep 2
snap contest-famous-characters
press 493 425
rest
sleep 1
open_window "the envoy's menu 名门之战" 247 140
sleep 1
press 360 337
rest
sleep 2
press 330 202
rest
sleep 4
snap contest-famous-lobby
press 773 18
rest
sleep 1
open_window "the champion king's envoy" 439 342
sleep 1
press 360 354
rest
sleep 2
snap contest-king-prizes
