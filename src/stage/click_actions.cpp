#include "stage/click_actions.h"

#include <cmath>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/mir_itemnpcmanager.h"

#include "chars/gk_role.h"
#include "features/ships/mir_ammumanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "windows/gk_commandform.h"
#include "world/ground/tev_draw.h"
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

// The other map character under the mouse, or null.
Tgk_Man* HoveredOtherCharacter() {
  auto* man = GameMenuHandler != nullptr ? dynamic_cast<Tgk_Man*>(GameMenuHandler->Hover()) : nullptr;
  if (man == nullptr || MapCharacters == nullptr || man == &MapCharacters->OwnCharacter()) return nullptr;
  return man;
}

// Loads one of the command bar's second-step shapes and arms its picker.
void ArmSecondStep(Tgk_Cursor& cursor, int32_t mode, const char* file,
                   void (Tgk_CommandForm::*picker)(HoverObject*)) {
  LoadGameCursorFile(mode, file);
  cursor.SetMode(mode);
  cursor.ArmClickAction([picker](uint8_t, uint8_t) {
    if (CommandBar != nullptr) (CommandBar->*picker)(GameMenuHandler != nullptr ? GameMenuHandler->Hover() : nullptr);
  });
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
    case 102: {
      // Placing a campfire (59) or a sand castle (102): a press on a world
      // object is the object's (a held castle item works on the castle).
      if (object != nullptr) object->Click();
      ClickActionDone(cursor);
      return true;
    }
    case 46:
      // The cannon: never into a safe area.
      ClickActionDone(cursor);
      if (ShipPanel != nullptr) ShipPanel->FireAt(mapX, mapY);
      return false;
    case 44:
      // The firework cursor: the command bar launches it with the cursor's
      // three arguments.
      ClickActionDone(cursor);
      if (CommandBar != nullptr)
        CommandBar->LaunchFirework(static_cast<uint16_t>(cursor.CommandArg1), static_cast<uint16_t>(cursor.CommandArg2),
                                   cursor.CommandArg3);
      return false;
    case 61:
      ArmSecondStep(cursor, 61, "cursor\\Cur25_02.ani", &Tgk_CommandForm::PickLoveTarget);
      return true;
    case 101:
      ArmSecondStep(cursor, 101, "cursor\\Cur24_02.ani", &Tgk_CommandForm::PickGiftAskTarget);
      cursor.TargetItemRef = 101;
      return true;
    case 67:
      // The child work mode over a work zone: the child is sent to work.
      if (ChildTable != nullptr) ChildTable->SendWorkAtClick();
      return false;
    case 64:
      cursor.CancelHeld();
      if (GroundMap != nullptr) {
        GroundMap->ChildTargeting = 0;
        GroundMap->ChildTargetFound = 0;
        GroundMap->ChildWorkKind = 0;
      }
      return false;
    case 70:
    case 71: {
      ClickActionDone(cursor);
      Tgk_Man* target = HoveredOtherCharacter();
      if (target == nullptr) return true;
      const uint16_t item = cursor.TargetItemRef;
      const uint8_t value = ItemTable[ItemIdIndex[item]].FullValue();
      SendItemUseOnCharacter(target->Id, mode == 70 ? 11 : 18, value);
      if (OwnRole != nullptr && cursor.QuickSlot < 8 && OwnRole->QuickSlots[cursor.QuickSlot].ItemId != 0)
        OwnRole->ClearQuickSlot(cursor.QuickSlot);
      return true;
    }
    case 57:
      // One shot a second; an earlier press sends nothing.
      if (TicksSince(cursor.LastShotTime) > 1000) {
        // The shot manager carries the throw once the server answers; it
        // lives until the next scene change.
        if (ShotManager == nullptr) ShotManager = new TMir_AmmuManager();
        if (GameSender != nullptr) GameSender->SendGameTableCommand(160, ClickWord(mapX) + ClickWord(mapY));
        ClickActionDone(cursor);
        cursor.LastShotTime = FrameNow;
      }
      return false;
    default: return false;
  }
}
