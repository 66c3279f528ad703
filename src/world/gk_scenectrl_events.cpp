// The scene controller's side of the map events: the effect queue they fill
// and the per-frame touch of the map objects.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"

void Tgk_SceneCtrl::TouchMapObjects() {
  if (MapObjects == nullptr || MapCharacters == nullptr) return;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  if (own.Group != nullptr && !own.IsSelectable()) return;
  int32_t mouseX = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  int32_t mouseY = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  if (MapView != nullptr) {
    mouseX += MapView->OriginX;
    mouseY += MapView->OriginY;
  }
  TTev_EventPack& events = MapObjects->Events;
  const int32_t hand = events.FindObjectsAt(own.X, own.Y, TouchedSlots, mouseX, mouseY);
  if (GameCursor != nullptr) {
    if (hand == 1 && GameCursor->Mode != 4)
      GameCursor->SetMode(4);
    else if (hand != 1 && GameCursor->Mode == 4)
      GameCursor->SetMode(0);
  }
  if (EffectRunning) return;
  for (int32_t slot : TouchedSlots) {
    TTev_Context context;
    context.Slot = slot;
    context.Number = static_cast<int16_t>(slot);
    if (events.Happen(slot, context)) break;
  }
}
