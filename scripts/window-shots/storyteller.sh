# The storyteller (4, 13), the camera slid left: his first two pages on
# the dark talk panel.
slide left
clear_chat
open_window "the storyteller's page" 192 405 "400 110 312C39" "640 420 312C39"
sleep 1
snap storyteller
press 607 300
sleep 1.5
rest
sleep 0.5
snap storyteller-page2
# The talk has no close box and Esc only folds the control bar: the tale
# ends when the arrow passes its last page.
for _ in $(seq 12); do
  [ "$(pixel 400 110)" != 312C39 ] && break
  press 607 300
  rest
  sleep 1
done
closed "the storyteller's pages" 400 110 312C39
