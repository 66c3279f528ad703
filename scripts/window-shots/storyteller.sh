# The storyteller (4, 13), the camera slid left: his first two pages on
# the dark talk panel, then his arrow to the end of the tale.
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
# The arrow pages on and past the last page the talk ends (Esc folds the
# control bar and closes no window).
for _ in 1 2 3 4; do
  [ "$(pixel 400 110)" = 312C39 ] || break
  press 607 300
  sleep 1.5
done
rest
closed "the storyteller's pages" 400 110 312C39
