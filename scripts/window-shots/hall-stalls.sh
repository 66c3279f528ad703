# The game hall's dice keeper 骰子庄家 (8, 8) and slot attendant 拉霸机
# (12, 8): the house dice table while it calls for bets, its places named by
# what they pay on; the team table with the party (柳青 and 石磊 come to the
# keeper); the chest machine 宝盒 with its keys, the poke grid 戳戳乐 and the
# ticket machine 欢喜拉霸, idle and a second after its lever took a ticket,
# its reels turning.
. scripts/lib/hall-shots.sh
hall_play dice-house 4 311 148 1
hall_play dice-team 4 311 148 2
hall_play slot-chest 3 503 148 3
hall_play slot-reels 3 503 148 4
hall_play slot-poke 3 503 148 5
# The lever stands right of the machine's window, at (701..745, 80..120).
pull_lever() {
  xdotool mousemove --window "$window" 722 100
  sleep 0.5
  xdotool click 1
  sleep 1
}
before=pull_lever hall_play slot-reels-spin 2 503 148 4
