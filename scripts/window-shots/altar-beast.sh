# The altar map 9606 behind the masters' hall's 圣兽坛 (as the step altar
# reaches it; the forge menu's picture is that step's): the menu's
# 4. 圣兽养成 the beast's window (altar-beast), whose 喂 养 opens the feeding
# window (altar-feeding, its 原料 tab with the food altar-feeding-food);
# closed (altar-closed), the menu's 2. 升级装备 lists the bag's 玄武 pieces
# (altar-upgrade).
to_altar
# The statue stands at about (208, 360).
forge() {
  xdotool mousemove --window "$window" 208 360
  sleep 1.5
  xdotool click 1
  sleep 2
  rest
}
forge
# The menu's rows at (390, 252 + 25 per row).
press 390 327
rest
sleep 2
snap altar-beast
# 喂 养 (the part of lote01 at 400, 400).
press 443 415
rest
sleep 2
snap altar-feeding
# Its 原料 tab holds the bag's 神兽饲料; 取消 (at 512, 424) closes it (the
# beast's window went when it opened).
press 520 144
rest
sleep 1
snap altar-feeding-food
press 512 424
rest
sleep 1.5
snap altar-closed
forge
press 390 277
rest
sleep 2
snap altar-upgrade
