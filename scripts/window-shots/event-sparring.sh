# The event sparring square south of the pond (cells 15, 18 to 16, 19, its
# ground trodden): down the road's column, the view slid down after each
# leg, to the square's row, where it lies in view to the east
# (event-sparring-square); a click on it walks the player in and the event
# battle starts (event-sparring-battle). The party is left first: its
# members walking after the player would stop the walk short.
leave_party
walk 480 590
slide down
walk 480 860
slide down
walk 480 912
snap event-sparring-square
walk 768 912
sleep 4
snap event-sparring-battle
