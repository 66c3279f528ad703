# The contest ground (会武场, door 39): the organisation steward 帮会总管
# (12, 8), at about (503, 148) on the screen, and 白鹤's invitation into
# 白鹤帮 that follows his words: its rank holder, its three numbers and
# its rules, the lower arrow stepped twice to rule 3; 拒绝 puts it away.
district_west 39
again=walk_back
open_window "白鹤's invitation" 503 140 "400 300 292018" "200 200 423C29"
again=""
sleep 1
snap contest-invitation
press 670 374
sleep 0.5
press 670 374
rest
sleep 1
snap contest-invitation-rule3
press 468 444
rest
closed "白鹤's invitation" 400 300 292018
