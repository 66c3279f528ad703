// The automation panel on screen: the platform's standard window mirroring
// AutoPanel. Each frame the program's loop hands it the panel's state and
// lets the toolkit run; the player's acts in the window go to the panel's
// handlers. The window is made the first time the panel shows; without a
// display the panel works unseen.
#pragma once

#include <string>

#include "autopanel/tform3.h"
#include "platform/panel_window.h"

class PanelView {
 public:
  explicit PanelView(TForm3& panel) : panel_(panel) {}
  // Mirrors the panel into the window (made when first shown) and runs the
  // toolkit's pending work.
  void Pump();
  // The panel's state as the window shows it (UTF-8 texts).
  PanelWindowLayout Layout() const;
  // The player's acts, by the index of the control in TForm3::Controls.
  void Clicked(int control, bool checked);
  void Edited(int control, const std::string& utf8);
  void Chosen(int control, int entry);
  void NodeDoubleClicked(int control, int node);
  void KeyDown(int control, uint16_t key, uint8_t shift);
  void KeyUp(int control);

 private:
  TForm3& panel_;
  PanelWindow window_;
  bool noDisplay_ = false;
};

// Runs the view of AutoPanel for this frame (the main loop calls it).
void PumpPanelView();
// Closes the view before the panel goes.
void FreePanelView();
