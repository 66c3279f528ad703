#include "stage/click_actions.h"

#include <cmath>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/mir_itemnpc.h"

#include "requests/gk_msgsender.h"
#include "ui/game_tick.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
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

// The world object under the mouse, or null.
TMir_ItemNpc* HoveredWorldObject() {
  return GameMenuHandler != nullptr ? dynamic_cast<TMir_ItemNpc*>(GameMenuHandler->Hover()) : nullptr;
}

// Whether the own character stands within 100 pixels (rounded) of the
// screen point.
bool OwnWithin100(int32_t x, int32_t y) {
  if (MapCharacters == nullptr || MapView == nullptr) return false;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  const double dx = own.X - MapView->OriginX - x, dy = own.Y - MapView->OriginY - y;
  return std::lround(std::sqrt(dx * dx + dy * dy)) <= 100;
}

}  // namespace

bool FireModeClickAction(int32_t mode, uint8_t, uint8_t, int32_t x, int32_t y) {
  if (GameCursor == nullptr) return false;
  Tgk_Cursor& cursor = *GameCursor;
  const int32_t mapX = x + (MapView != nullptr ? MapView->OriginX : 0);
  const int32_t mapY = y + (MapView != nullptr ? MapView->OriginY : 0);
  TMir_ItemNpc* object = HoveredWorldObject();
  switch (mode) {
    case 22:
      // Gathering: a press on a world object is the object's, and the work
      // goes on.
      if (object == nullptr) return false;
      object->Click();
      return true;
    case 52:
      // Food over a campfire, from close by only.
      ClickActionDone(cursor);
      if (!OwnWithin100(x, y)) {
        if (MessageLog != nullptr) MessageLog->ShowNotice("距离太远", 0);
      } else if (object != nullptr) {
        object->PutFoodOnFire();
      }
      return false;
    case 56:
    case 58:
    case 63:
      if (object != nullptr) object->Click();
      if (mode == 63) return true;
      ClickActionDone(cursor);
      return false;
    case 59:
    case 102:
      // Placing a campfire (59) or a sand castle (102): a press on a world
      // object is the object's. The placing itself comes with the objects'
      // placing routines.
      if (object != nullptr) object->Click();
      ClickActionDone(cursor);
      return true;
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
