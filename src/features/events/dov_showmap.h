// The maze map viewer that the maze map item (41004) opens. Grown as the
// events are built: for now it is a hidden form the item focuses, and the
// window manager's maze-map flag that a key press or a click on it clears.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tdov_ShowMap : public Tgk_Form {
 public:
  Tdov_ShowMap();
  // How often the item focused the viewer.
  int32_t Focused = 0;
  // Shows and focuses the viewer.
  void FocusViewer();
};

// The viewer while it exists.
extern Tdov_ShowMap* MazeMap;
// Set while the maze map shows (the window manager's flag).
extern uint8_t MazeMapShown;
// Creates and registers the viewer when there is none, sets the flag and
// focuses it.
void ShowMazeMap();
