#include "stage/click_actions.h"

#include <string>

#include "requests/gk_msgsender.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

std::string ClickWord(int32_t v) {
  const auto w = static_cast<uint16_t>(v);
  return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
}

void ClickActionDone(Tgk_Cursor& cursor) {
  cursor.SetMode(0);
  cursor.RememberedMode = 0;
}

}  // namespace

bool FireModeClickAction(int32_t mode, uint8_t, uint8_t, int32_t x, int32_t y) {
  if (GameCursor == nullptr) return false;
  Tgk_Cursor& cursor = *GameCursor;
  const int32_t mapX = x + (MapView != nullptr ? MapView->OriginX : 0);
  const int32_t mapY = y + (MapView != nullptr ? MapView->OriginY : 0);
  switch (mode) {
    case 46:
      // The cannon: never into a safe area. The shot itself needs the ship
      // console's weapon and settings, not built yet.
      ClickActionDone(cursor);
      if (GameScene != nullptr && IsInSafeArea(GameScene->MapNumber, mapX, mapY) && MessageLog != nullptr)
        MessageLog->ShowNotice("安全区域不能炮击", 0);
      return false;
    case 57:
      // One shot a second; an earlier press sends nothing.
      if (TicksSince(cursor.LastShotTime) > 1000) {
        if (GameSender != nullptr) GameSender->SendGameTableCommand(160, ClickWord(mapX) + ClickWord(mapY));
        ClickActionDone(cursor);
        cursor.LastShotTime = FrameNow;
      }
      return false;
    default: return false;
  }
}
