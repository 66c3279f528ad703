# The banker (17, 8), the camera slid right: his questions, then the
# storage window of 寄放物品.
slide right
clear_chat
press 415 160
sleep 3
rest
sleep 1
snap bank
press 345 370
sleep 2
rest
sleep 1
snap bank-storage
press 597 102
sleep 1
