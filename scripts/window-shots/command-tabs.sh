# The command window (指令 on the right) on its 内功, 组织 and 系统 tabs:
# the words on each command's picture (a chest on 捐献物资, 每日登入好礼 and
# 系统背包, which share their picture, a lamp on 光影信息 and 丹药时效显示);
# its close box puts it away. 内力成数 on the 内功 tab opens 设定内力成数
# with its ten ratios (inner-ratio: 一 and 四 drawn with one-pixel bars),
# put away by its 取消.
press 778 222
sleep 1
press 361 192
sleep 1
snap commands-inner
press 333 228
sleep 1
snap inner-ratio
press 449 385
sleep 1
press 461 192
sleep 1
snap commands-organisation
press 511 192
sleep 1
snap commands-system
press 590 108
sleep 1
