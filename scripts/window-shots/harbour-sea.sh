# The harbour district (码头, door 34): past the camera's slide east, the
# ferryman 渡口船夫 (24, 8) at about (439, 150); his menu
# (harbour-sea-menu), its 去海上基地 the sea base (map 9857) aboard
# 海上基地号, the fort, a battery and a mine in view and no pet on the
# water (小白 stays ashore; harbour-sea-base).
district_west 34
slide right
open_window "the ferryman's menu" 439 140
sleep 1
snap harbour-sea-menu
press 360 353
rest
sleep 8
snap harbour-sea-base
