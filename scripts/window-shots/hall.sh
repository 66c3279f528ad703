# The headquarters door 总坛 (12, 3) of the contest ground 会武场: the hall
# 9701 of headquarters 1 with its furniture and its guardian's statue, the
# black tortoise (玄武).

district_west 39
walk 600 330
slide up
walk 600 168
sleep 3
grep -q "headquarters: hall 9701" "$work/server.log" || fail "the 总坛 door took the player nowhere"
rest
sleep 1
snap hall
