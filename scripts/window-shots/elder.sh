# The teaching elder 传功长老 (12, 8) in the masters' hall: his row 柳青的拜帖
# brings 柳青's invitation, the offer window (elder-offer: the faction's
# features and the introduction on their pale panels, the offered arts with
# their levels in their column), closed at its close box; his row 离线练功
# the logout study (elder-logout-study: its OK button).
leave_party
district_west 44
# He stands four cells above the jailer (12, 12), at about (503, 148); his
# question's dark talk, then its second row.
again=walk_back
open_window "the elder's question" 503 148 "640 420 312C39"
sleep 1
open_window "the offer window" 340 354 "40 300 423829"
again=""
sleep 1
snap elder-offer
# Its close box (685, 43 in the window at 25, 52).
press 718 103
rest
closed "the offer window" 40 300 423829
again=walk_back
open_window "the elder's question" 503 148 "640 420 312C39"
sleep 1
open_window "the logout study" 340 336 "480 110 293039"
again=""
sleep 1
snap elder-logout-study
# Its close box (294, 3 in the window at 230, 85).
press 532 96
rest
closed "the logout study" 480 110 293039
