# The storyteller (4, 13), the camera slid left: his first two pages.
slide left
clear_chat
press 192 405
sleep 3
rest
sleep 1
snap storyteller
press 607 300
sleep 1.5
rest
sleep 0.5
snap storyteller-page2
key Escape
sleep 1
