# Shared by the window-shots steps that use an item of the bag (sourced by
# them, after scripts/lib/shots.sh and the helpers of window-shots.sh): the
# inventory window of the side button 物品, its four pages and its grid of
# 5 x 4 cells, scrolled a row at a time by a press low on its scroll bar.

# The grid's cell centres on the screen, the window at its place.
bag_columns=(248 288 328 368 408)
bag_rows=(197 237 277 317)

# Opens the inventory window (物品 on the right edge) on the page of the tab
# at screen x $1 (武器 205, 防具 255, 其他 305, 原料 355); fails when the
# window does not show.
bag_open() {
  # The window's dark body below the grid and its panel at the lower right.
  # Pressed at once: a mouse resting by the right edge could slide the camera.
  hover=0 open_window "the inventory window (物品 at 778,150)" 778 150 "300 380 312418" "600 420 5A4529"
  press "$1" 163
  sleep 1
  rest
  sleep 0.5
}

# The cell of the shown page whose icon has the face colour $1 (rrggbb, a
# point of the face beside the icon's letter), scrolling the page down a
# row at a time until it shows or the page ends; sets cell_x and cell_y.
# The demo paints each item's icon in a colour of its own.
bag_find() {
  local colour=$1 before after x y
  for _ in $(seq 60); do
    for y in "${bag_rows[@]}"; do
      for x in "${bag_columns[@]}"; do
        if [ "$(pixel $((x - 10)) $((y - 10)))" = "$colour" ]; then
          cell_x=$x cell_y=$y
          return 0
        fi
      done
    done
    before="$(import -window root -crop 200x160+228+177 -depth 8 rgb:- | md5sum)"
    press 442 320
    sleep 0.4
    rest
    sleep 0.3
    after="$(import -window root -crop 200x160+228+177 -depth 8 rgb:- | md5sum)"
    [ "$before" != "$after" ] || break
  done
  fail "no icon of colour $colour on the inventory page (the demo's items changed? look at it)"
}

# A right click (use) on the cell found by bag_find.
bag_use() {
  xdotool mousemove --window "$window" "$cell_x" "$cell_y" click 3
  sleep 1.5
  rest
  sleep 0.5
}
