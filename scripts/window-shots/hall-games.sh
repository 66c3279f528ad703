# The games keeper 游戏总管 (4, 8) of the game hall: each of his games taken
# while it runs, a few seconds after the answers that start it (the keeper's
# first question: 1 喝酒, 4 益智游戏, 5 更多; its 更多: 1 接物捕鱼等, 2 动作游戏;
# each question whose games fill its rows turns with 5 更多, and 6 离开 leaves).
. scripts/lib/hall-shots.sh
keeper_game() { hall_play "$1" "$2" 119 148 "${@:3}"; }
# 接物捕鱼等: 捕鱼; its 更多: 火蟾, 找烧饼.
keeper_game fish 6 5 1 3
keeper_game toad 4 5 1 5 1
keeper_game cake 7 5 1 5 2
# 益智游戏: 拼图, 剪纸, 找不同, 毒物; its 更多: 飞鹰, 救人.
keeper_game jigsaw 3 4 1
keeper_game paper 6 4 2
keeper_game differences 3 4 3
keeper_game poison 4 4 4
keeper_game eagle 3 4 5 1
keeper_game hospital 2 4 5 2
# 动作游戏's 更多: 落球, 快刀, 拍蝇, 桌边游戏 (单双, 渡河).
keeper_game balls 4 5 2 5 1
keeper_game blade 5 5 2 5 2
keeper_game flies 3 5 2 5 3
keeper_game odd-even 3 5 2 5 4 1
keeper_game river 3 5 2 5 4 2
# 喝酒.
keeper_game drinking 3 1
