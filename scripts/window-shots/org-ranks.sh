# The organisation tab's 查看组织干部: the rank view of 演武堂 with its two
# rank holders, its rules and ranks buttons and its close box (org-ranks),
# then its rules button's rule window with its buttons, arrows and row
# buttons (org-rules); the rule window's close box puts it away.
press 778 222
sleep 1
press 461 192
sleep 1
press 453 305
sleep 2
snap org-ranks
press 322 477
sleep 2
snap org-rules
press 713 73
sleep 1
