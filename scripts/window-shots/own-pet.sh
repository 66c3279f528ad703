# The own character's pet 小白: at the village's start it stands at its
# owner's feet (the character's short dark hair clear), after a walk it
# walks beside; on arrival in the market street 集市街 it stands at the
# feet again.
rest
sleep 3
snap own-pet-start
walk 480 528
rest
sleep 2
snap own-pet-walked
walk 480 576
door=$((24 * 48 + 24))
to_door "$door"
into_district "$door"
rest
# Past the welcome firework, whose letters cross the arrival point.
sleep 12
snap own-pet-market
