# The command window (指令 on the right) on its 动作 tab, and the choice
# window of its 切磋.
press 778 222
sleep 1
press 310 192
sleep 1
snap commands-actions
press 412 222
sleep 1.5
snap sparring-choice
key Escape
sleep 1
