#include "features/events/dov_showmap.h"

#include "ui/gk_menuhandler.h"

Tdov_ShowMap* MazeMap = nullptr;
uint8_t MazeMapShown = 0;

Tdov_ShowMap::Tdov_ShowMap() { SetVisible(false); }

void Tdov_ShowMap::FocusViewer() {
  ++Focused;
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
}

void ShowMazeMap() {
  if (MazeMap == nullptr) {
    MazeMap = new Tdov_ShowMap();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(MazeMap);
  }
  MazeMapShown = 1;
  MazeMap->FocusViewer();
}
