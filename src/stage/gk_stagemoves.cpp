// The movement messages: the walk list of the other characters, a placed
// position, a character moved to another map position and the walk of a
// group follower to its leader's point. Walking itself belongs to the map
// roster; these handlers only feed it.
#include "chars/gk_man.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

constexpr size_t kWalkRecordSize = 12;

}  // namespace

void Tgk_StageCtrl::HandleWalkList(const std::string& payload) {
  if (MapCharacters == nullptr) return;
  MessageReader r(payload);
  // A cut record at the end is no walk: it is left unread.
  while (r.Has(kWalkRecordSize)) {
    const int32_t id = r.I32();
    const int32_t sx = r.U16(), sy = r.U16(), tx = r.U16(), ty = r.U16();
    // A negative id ends the list.
    if (id < 0) return;
    // One record's trouble must not stop the walks of the later ones.
    try {
      if (id == OwnId) continue;
      Tgk_Man* m = MapCharacters->GetById(id);
      if (m != nullptr) m->WalkFromTo(sx, sy, tx, ty);
    } catch (const std::exception&) {
    }
  }
}

void Tgk_StageCtrl::HandlePositionSet(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const int32_t x = r.U16(), y = r.U16();
  const uint8_t direction = r.U8();
  // On the sea base the placed captain's ship goes with him, and stays
  // there: the place is its target too.
  if (SeaShips != nullptr && GameScene != nullptr && GameScene->MapNumber == 9857) {
    if (TMir_Boat* ship = SeaShips->ShipAt(SeaShips->IndexOfShip(id))) {
      ship->X = ship->SubX = ship->DestX = x;
      ship->Y = ship->SubY = ship->DestY = y;
    }
  }
  if (MapCharacters == nullptr) return;
  if (Tgk_Man* m = MapCharacters->GetById(id)) m->PlaceAt(x, y, direction & 7);
  if (id != OwnId) return;
  MapCharacters->PathState = -1;
  if (MapView != nullptr) MapView->CenterOn(x, y);
}

void Tgk_StageCtrl::HandleCharacterMoved(const std::string& payload) {
  MessageReader r(payload);
  const int32_t id = r.Id();
  const uint16_t map = r.U16();
  const int32_t x = r.U16(), y = r.U16();
  const uint8_t direction = r.U8();
  const bool own = id == OwnId;
  if (own && GameScene != nullptr && GameScene->SceneKind == 2) GameScene->ResetBattleScreen();
  Tgk_Man* m = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
  if (m == nullptr) return;
  m->PlaceAt(x, y, direction & 7);
  m->SetMap(map);
  if (!own) return;
  MapCharacters->PathState = -1;
  if (GameScene != nullptr) {
    GameScene->LeaveScene();
    GameScene->ChangeScene(map);
  }
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->ClickTarget = nullptr;
    GameMenuHandler->SceneChangeTick = FrameNow;
  }
}

void Tgk_StageCtrl::HandleWalkOwnTo(const std::string& payload) {
  MessageReader r(payload);
  int32_t x = r.U16();
  const int32_t y = r.U16();
  // Map positions keep x + y even.
  if ((x + y) % 2 != 0) ++x;
  if (MapCharacters == nullptr || GroupTable == nullptr) return;
  const int32_t own = OwnId;
  // Only a follower of a map group walks after its leader.
  bool follower = false;
  if (const Tgk_Group* g = GroupTable->GroupOf(own)) {
    if (g->LeaderId == own) return;
    follower = true;
  }
  if (!follower) return;
  switch (GameScene != nullptr ? GameScene->SceneKind : -1) {
    case 0:
      MapCharacters->WalkToGroundMap(x, y);
      break;
    case 1:
      MapCharacters->WalkToSceneMap(x, y);
      break;
    case 6:
    case 8:
      MapCharacters->WalkToLayoutMap(x, y);
      break;
    default:
      break;
  }
}
