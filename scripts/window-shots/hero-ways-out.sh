# The contest ground's hero battles and their way back. The herald
# 英雄战场使者 (12, 12), at about (503, 340) after district_west 39: the
# battlefield with the hero panel and the shop (hero-battlefield); the
# shop's close box, then twice S and a press on the cell right of the own
# hero (210, 332), the second after the skill's cooldown: 铁面客 falls and
# the player stands below the herald again, the control bar back
# (hero-battlefield-back). The lane gate's fight ends the same way (the
# app test plays both).
district_west 39
open_window "the hero battlefield" 503 330
sleep 6
snap hero-battlefield
press 605 62
rest
sleep 1
for cast in 1 2; do
  key s
  sleep 0.5
  xdotool mousemove --window "$window" 210 332
  sleep 1
  xdotool click 1
  rest
  sleep 12
done
snap hero-battlefield-back
