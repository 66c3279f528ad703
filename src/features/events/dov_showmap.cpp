/*
 * Draws a maze picture with the found tiles laid over it. ShowMazeMap creates the window once and
 * reuses it, and Render reads the control bar's marks anew in each frame, so a tile found while
 * the map is open appears without a refresh.
 */
#include "features/events/dov_showmap.h"

#include <string>

#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"

Tdov_ShowMap* MazeMap = nullptr;
uint8_t MazeMapShown = 0;

namespace {
constexpr int32_t kBattleSceneKind = 2;
}  // namespace

Tdov_ShowMap::Tdov_ShowMap() {
  SetBounds(200, 100, 0, 0);
  PicId = WidgetPicIndex("maze");
  SetVisible(false);
}

void Tdov_ShowMap::FocusViewer() {
  ++Focused;
  if (GameMenuHandler != nullptr) GameMenuHandler->ShowForm(this, true);
}

void Tdov_ShowMap::Render(Tgk_MenuHandler& h) {
  if (!Visible) return;
  if (GameScene != nullptr && GameScene->SceneKind == kBattleSceneKind) return;
  if (h.Target != nullptr && WidgetPics != nullptr) {
    if (PicId >= 0) WidgetPics->DrawPic(PicId, *h.Target, Left, Top, true);
    for (int32_t n = 1; n <= 18; ++n) {
      if (ControlBar == nullptr || ControlBar->EventMarks[static_cast<size_t>(n)] == 0) continue;
      const int32_t pic = WidgetPicIndex(("maze_" + std::to_string(n)).c_str());
      // Tile 8 falls in column 2 of the second row: Left - 8 + 60 * 2 = Left + 112 and Top + 30 +
      // 90 = Top + 120.
      if (pic >= 0) WidgetPics->DrawPic(pic, *h.Target, TileX(n), TileY(n), true);
    }
  }
  // No extent of its own: a press anywhere reaches it.
  h.SetHover(this);
  Tgk_Form::Render(h);
}

void ShowMazeMap() {
  if (MazeMap == nullptr) {
    MazeMap = new Tdov_ShowMap();
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(MazeMap);
  }
  MazeMapShown = 1;
  MazeMap->FocusViewer();
}
