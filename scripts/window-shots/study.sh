# The martial-arts teacher 武馆教头 (8, 8) in the masters' hall, talked to
# outside the party: the study window with his two taught rows, the learnt
# arts, the sect and master, the study points and the three gauges, the
# values near black on their pale fields. Its close box closes it.
leave_party
district_west 44
# He stands four cells left of and above the jailer (12, 12), at about
# (311, 148); the window's brown face left of its lists and below them.
again=walk_back
open_window "the study window" 311 148 "60 300 423421" "60 480 423421"
again=""
sleep 1
snap study-window
# Its close box (668, 45 in the window at 40, 100).
press 716 153
rest
closed "the study window" 60 300 423421
