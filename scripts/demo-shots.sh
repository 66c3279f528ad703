#!/usr/bin/env bash
# Takes the pictures of the demo world in docs/shots/: the release client on
# a virtual display (Xvfb) against the test server's demo, logged in as
# demo1, walked with xdotool as a player walks: along the village's east
# road, through each district's door, and back through its door 回村. Two
# pictures of the village (the first doors on its east road, its crossing)
# and two of each district (its west and its east half, the rows of people
# with their name boards; the contest ground's third row a third),
# 800 x 600 palette PNGs.
#
# The script clicks the ground at points worked out from where the player
# stands and where the camera looks. The camera keeps still until the player
# comes near an edge of the view (40 pixels left or right, 100 from the top,
# 160 from the bottom); the mouse resting at an edge of the window slides it
# 32 pixels a frame that way, as long as the player stays in view. The walks
# below keep to straight legs along the roads, so that both are known at
# every click.
#
# Needs Xvfb, xdotool and ImageMagick (apt-get install -y xvfb xdotool
# imagemagick).
# Usage: scripts/demo-shots.sh [OUTDIR]   (default docs/shots; QZ_JOBS sets
# the build's parallel jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="${1:-$root/docs/shots}"
. scripts/lib/shots.sh
shots_start
client_start
rest

# The doors on the village's east road (cells 24, 29, 34, 39, 44 of row 8)
# and the districts behind them.
doors=(24 29 34 39 44)
maps=(2000 3000 4000 5000 6000)
# The contest ground has people on its third row too (y 16): a third
# picture shows its west half from lower down.
third=(0 0 0 1 0)
for i in "${!doors[@]}"; do
  door=$((doors[i] * 48 + 24))
  to_door "$door"
  # The east road with the first doors and their boards.
  ((i > 0)) || shot village-road
  into_district "$door"
  # Down the district's middle road; the camera slides down to show its
  # first two rows of people with their boards, then to each half.
  walk 792 330
  slide down
  slide left
  shot "district${maps[i]}-west"
  slide right
  shot "district${maps[i]}-east"
  if ((third[i])); then
    slide left
    walk 792 560
    slide down
    shot "district${maps[i]}-south"
    slide up
    walk 792 330
  fi
  # Back up the road through the door 回村 (16, 3), onto the village cell
  # below the district's door.
  back_to_village "$door"
done

# Back west along the road to the crossing, the camera sliding ahead of the
# player, and a picture of the village's first people round it (taken last,
# when the fireworks of the first minute are over).
walk "$PX" 480
while ((PX != 480)); do
  if ((480 - OX >= 290)); then
    walk 480 480
    continue
  fi
  leg=$((OX + 300 > 480 + 250 ? OX + 300 : 480 + 250))
  if ((leg < PX)); then walk "$leg" 480; else slide left; fi
done
slide left
shot village
