#include "features/events/dov_showmap.h"

#include "ui/gk_menuhandler.h"

Tdov_ShowMap* MazeMapViewer = nullptr;
uint8_t MazeMapShown = 0;

Tdov_ShowMap::Tdov_ShowMap() { SetVisible(false); }

void Tdov_ShowMap::FocusViewer() {
  ++Focused;
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
}

void ShowMazeMap() {
  if (MazeMapViewer == nullptr) {
    MazeMapViewer = new Tdov_ShowMap();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(MazeMapViewer);
  }
  MazeMapShown = 1;
  MazeMapViewer->FocusViewer();
}
