# The wayfarer 行路人 (52, 16) in the village's east, from two cells west of
# him: his question (wayfarer), 听个故事 the storyteller's story
# (wayfarer-story: 说书人 in the portrait's frame), its arrow (one button face
# at 490, 190 of the talk at 130, 70) reads the next line, the player's
# (wayfarer-story-next).
to_wayfarer
snap wayfarer
press 340 354
rest
sleep 2
snap wayfarer-story
press 638 270
rest
sleep 1.5
snap wayfarer-story-next
