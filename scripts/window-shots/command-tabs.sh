# The command window (指令 on the right) on its 内功, 组织 and 系统 tabs:
# the words on each command's picture (a chest on 捐献物资, 每日登入好礼 and
# 系统背包, which share their picture, a lamp on 光影信息 and 丹药时效显示);
# its close box puts it away.
press 778 222
sleep 1
press 361 192
sleep 1
snap commands-inner
press 461 192
sleep 1
snap commands-organisation
press 511 192
sleep 1
snap commands-system
press 590 108
sleep 1
