to_door 1656
into_district 1656
walk 792 330
xdotool mousemove --window "$window" 463 195
sleep 1.5
snap h4
cp "$work/server.log" /tmp/s10b-shots/server.log
cp "$work/client.log" /tmp/s10b-shots/client.log
