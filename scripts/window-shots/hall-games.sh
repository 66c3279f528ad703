# The games keeper 游戏总管 (4, 8) of the game hall: each of his games taken
# while it runs, a few seconds after the answers that start it (the keeper's
# first question: 1 喝酒, 4 益智游戏, 5 接物捕鱼等, 6 动作游戏; 动作游戏's 6 更多;
# 更多's 3 桌边游戏).
. scripts/lib/hall-shots.sh
keeper_game() { hall_play "$1" "$2" 119 148 "${@:3}"; }
# 接物捕鱼等: 捕鱼, 火蟾, 找烧饼.
keeper_game fish 6 5 3
keeper_game toad 4 5 5
keeper_game cake 7 5 6
# 益智游戏: 拼图, 剪纸, 找不同, 飞鹰, 救人.
keeper_game jigsaw 3 4 1
keeper_game paper 6 4 2
keeper_game differences 3 4 3
keeper_game eagle 3 4 5
keeper_game hospital 2 4 6
# 动作游戏: 落球; 更多: 快刀, 拍蝇; 桌边游戏: 单双, 渡河.
keeper_game balls 4 6 5
keeper_game blade 5 6 6 1
keeper_game flies 3 6 6 2
keeper_game odd-even 3 6 6 3 1
keeper_game river 3 6 6 3 2
# 喝酒.
keeper_game drinking 3 1
