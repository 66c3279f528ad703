// The maze map that the maze map item (41004) shows: the picture "maze"
// with the tiles the player has found (MazeTilesFound, the control bar's
// event marks 1..18) drawn on it in three rows of six ("maze_1" ..
// "maze_18"). The next key press or press closes it (the window manager's
// maze-map flag); it is not drawn while a battle runs.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tdov_ShowMap : public Tgk_Form {
 public:
  // At (200, 100), hidden until the item shows it.
  Tdov_ShowMap();
  // How often the item focused the viewer.
  int32_t Focused = 0;
  // Shows and focuses the viewer.
  void FocusViewer();
  // Where tile n (1..18) is drawn.
  int32_t TileX(int32_t n) const { return Left - 8 + 60 * ((n - 1) % 6 + 1); }
  int32_t TileY(int32_t n) const { return Top + 30 + 90 * ((n - 1) / 6); }
  void Render(Tgk_MenuHandler& handler) override;
};

// The viewer while it exists.
extern Tdov_ShowMap* MazeMap;
// Set while the maze map shows (the window manager's flag).
extern uint8_t MazeMapShown;
// Creates and registers the viewer when there is none, sets the flag and
// focuses it.
void ShowMazeMap();
