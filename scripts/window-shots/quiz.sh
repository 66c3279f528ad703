# The timed question's banner at the top of the screen: the 题目牌 (28, 8)
# of the game hall district 游艺馆 (map 3000, behind the door at cell 29 of
# the village's east road) asks the server for it, question 26 with its
# reward doubled. It counts down from 5 and goes by itself.
to_door 1416
into_district 1416
walk 792 330
slide down
slide right
clear_chat
# The banner's paper face (160,20 480 x 133).
banner_open() { [ "$(pixel 400 120)" = CEB68C ] && [ "$(pixel 300 140)" = CEB68C ]; }
shown=""
for _ in 1 2; do
  # The board's figure stands on its cell's bottom edge.
  press $((28 * 48 - OX)) $((8 * 48 - OY - 35))
  rest
  for _ in $(seq 15); do
    banner_open && shown=1 && break
    sleep 0.2
  done
  [ -n "$shown" ] && break
done
[ -n "$shown" ] || fail "the 题目牌 showed no timed question"
# The board's words scroll in on the notice line (drawn over every window)
# at the same time: a moment later they lie under the question.
sleep 1.3
banner_open || fail "the timed question's banner went too soon"
snap timed-quiz
sleep 6
! banner_open || fail "the timed question's banner did not go by itself"
