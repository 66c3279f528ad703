# The harbour district (码头, door 34): the sea headquarters envoy
# 海上总坛使者 (4, 12) at about (119, 340) on the screen; his menu 海上总坛 on
# its pale sheet, its 4.设定收购金额 the leader's reward window, and its
# 1.布置海上总坛 the editor over the sea base's island, the tower drawn where
# it stands and the window 海上总坛布置 with its stock and the coordinates
# on their pale band; its 确定 sets the player down below the envoy again.
district_west 34
menu() { open_window "the envoy's menu 海上总坛" 119 330 "400 400 E7D7BD" "560 156 FFF3D6"; }
again=walk_back
menu
again=""
sleep 1
snap harbour-sea-hq-menu
# The reward window on its dialog sheet; its 取消 puts it away.
open_window "the reward window" 375 297 "310 300 DECBA5"
sleep 1
snap harbour-sea-hq-reward
press 436 312
rest
closed "the reward window" 310 300 DECBA5
again=walk_back
menu
again=""
# The editor: the coordinates' pale band.
open_window "the sea headquarters editor" 375 237 "600 378 E7E7EF"
sleep 2
snap harbour-sea-hq-editor
# Its 确定 (570, 395), nothing placed, ends the editing (A6 03): the
# harbour district again, the player set down below the envoy
# (harbour-sea-hq-back).
press 570 395
sleep 3
rest
snap harbour-sea-hq-back
