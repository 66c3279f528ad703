// The scene-change effect: the travel rules of the world (the harbour, the
// headquarters, homes and houses, closed maps, the horse) and the request
// that asks the server for the move. The effect always ends in its frame;
// the request stays pending until the server changes the scene.
#include <string>

#include "battle/bx.h"
#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/housing/qel_homehandle.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// Drops the text silently while no message log exists, so the travel rules can call it without a
// test of their own.
void TravelNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Matches the whole thousands 1000 to 8000 and the range 9000 to 9999 without 9360 to 9363: 5000
// passes, 5001 and 9361 do not. CellToPixel picks its cell size by this test.
bool IsGroundTileMap(int32_t map) {
  return (map % 1000 == 0 && map >= 1000 && map <= 8000) || InRange(map, 9000, 9359) || InRange(map, 9364, 9999);
}

bool IsHomeOrHouseMap(int32_t map) {
  return InRange(map, 21000, 21009) || InRange(map, 22000, 22006) || InRange(map, 23001, 24500);
}

// The sea, ship and island maps where no porter works.
bool NoPorterMap(int32_t map) {
  return InRange(map, 9116, 9124) || map == 9134 || map == 9141 || InRange(map, 9801, 9825) ||
         InRange(map, 10100, 10109) || map == 10200 || map == 10201 || InRange(map, 10300, 10311) ||
         InRange(map, 10400, 10404);
}

bool IsClosedMap(int32_t map) { return InRange(map, 10600, 10609) || InRange(map, 16001, 16100); }

// The formation the own character leads, null when it leads none.
Tgk_Group* LedGroup(const Tgk_Man& own) {
  return GroupTable != nullptr ? GroupTable->LedFormation(own.Id) : nullptr;
}

// Gives 0 without an own role, so a caller comparing it with an owner id has to rule out owner 0
// first.
uint16_t OwnOrganisation() { return OwnRole != nullptr ? static_cast<uint16_t>(OwnRole->GetOrganisationId()) : 0; }

}  // namespace

// Returns the pixel at the middle of a cell, with 48-pixel cells on ground tile maps and 20-pixel
// cells elsewhere. Cell 10 becomes 504 on map 1000 and 210 on map 1300.
int32_t Tgk_SceneCtrl::CellToPixel(int32_t map, int32_t cell) {
  return IsGroundTileMap(map) ? cell * 48 + 24 : cell * 20 + 10;
}

// The listed targets act as codes for one map number down or up from where the character stands,
// not as real destinations. With ownMap 23011, target 23002 gives 23012 and target 23001 gives
// 23010; an unlisted target comes back unchanged.
int32_t Tgk_SceneCtrl::HomeFloorTarget(int32_t target, int32_t ownMap) {
  switch (target) {
    case 23001:
    case 23004:
    case 23006:
    case 23037:
    case 24001:
    case 24003:
    case 24007:
    case 24025:
      return ownMap - 1;
    case 23002:
    case 23038:
    case 24002:
    case 24026:
      return ownMap + 1;
    default:
      return target;
  }
}

// Folds the last two digits of the map into a slot from 1 to 8, or 0 for none. 9603 gives 3, 9607
// gives 2, 9613 gives 8, while 9600 and 9614 give 0.
int32_t Tgk_SceneCtrl::HqSlotOfMap(int32_t map) {
  int32_t slot = map % 100;
  if (slot > 5) slot -= 5;
  return slot >= 1 && slot <= 8 ? slot : 0;
}

void Tgk_SceneCtrl::RunChangeScene(const TTev_Effect& e) {
  if (MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return;
  Tgk_Man& own = *MapCharacters->OwnMan;
  const bool inParty = own.PartyId != 0;
  // In a party only the leader's client goes on; the other members stop here.
  if (inParty && own.PartyLeader == 0) return;
  if (FightPending || SceneKind == 2) return;
  // Runs before the travel rules, so a move that they refuse has dropped the pending action as
  // well.
  if (GameStage != nullptr) GameStage->ClearPendingAction();
  int32_t map = e.TargetMap;
  const uint8_t dir = e.TargetDir;
  if (NoPorterMap(map) && AdvancedSkillState != nullptr && AdvancedSkillState->PorterHired()) {
    AdvancedSkillState->ClearPorter();
    if (GameSender != nullptr) GameSender->SendPorterCancel();
    TravelNotice("此地不能雇用脚夫 脚夫功能已被取消");
  }
  // Has to come before the checks below: they, the recorded target and the request all work on the
  // real map number, not on the floor code.
  if (InHome) map = HomeFloorTarget(map, own.MapNumber);
  if (IsHomeOrHouseMap(map) && LedGroup(own) != nullptr) {
    TravelNotice("组队中,无法进入玩家的家");
    return;
  }
  if (IsClosedMap(map)) return;
  // Only the step from map 66 to map 2885 has these boarding rules. The first one that fails shows
  // its notice and ends the move.
  if (MapNumber == 66 && map == 2885) {
    if (own.Pet != nullptr || (OwnRole != nullptr && OwnRole->GetPetKind() != 0)) {
      TravelNotice("宠物不能带上船");
      return;
    }
    if (OwnRole != nullptr && OwnRole->MercenaryKind != 0) {
      TravelNotice("佣兵不能带上船");
      return;
    }
    if (OwnRole != nullptr && OwnRole->HasEscortCargo()) {
      TravelNotice("运镖不能上船");
      return;
    }
    if (own.Horse) {
      TravelNotice("带马不能上船");
      return;
    }
  }
  // Covers maps 9600 to 9799. Slot 0 must be refused before the slot is used as an index for the
  // war flags and the owner ids.
  if (map / 100 == 96 || map / 100 == 97) {
    const int32_t slot = HqSlotOfMap(map);
    if (slot == 0) return;
    if (BattleScreen != nullptr && BattleScreen->HqWar[static_cast<size_t>(slot)] != 0) {
      const char* war = "开战期间,请找总坛看守员";
      // The effect can run again while the character stays at the entrance, so the notice is not
      // queued a second time while it still waits.
      if (MessageLog != nullptr && !MessageLog->IsNoticeQueued(war)) TravelNotice(war);
      return;
    }
    if (inParty) {
      TravelNotice("组队不能进入");
      return;
    }
    const uint16_t holder = OrgTable != nullptr ? OrgTable->HqOwnerIds[slot] : 0;
    // Owner 0 is tested on its own because a character without an organisation also has id 0, and
    // the two would otherwise match.
    if (holder == 0 || holder != OwnOrganisation()) return;
  }
  // The target is recorded and the weather set for it ahead of the house, range and pending
  // checks, so both have changed even when one of those returns.
  LastTargetMap = static_cast<uint32_t>(map);
  if (SeasonWeather != nullptr) {
    if (SeasonWeather->Kind == 1) {
      UpdateSeasonWeather(map);
      if (SeasonWeather != nullptr) SeasonWeather->MapMark = MapHasWeather(map) ? 1 : 0;
    } else if (MapShowsWeather(ServerWeather.Kind)) {
      SeasonWeather->SetWeather(ServerWeather.Kind, ServerWeather.Amount);
      if (ThunderOn) ThunderTick = FrameNow;
    } else {
      SeasonWeather->SetWeather(0, 2);
      ThunderTick = 0;
    }
  }
  // Odd map numbers in this range need an entry in HouseState and are refused while that object is
  // missing; even ones pass. So 23005 is looked up and 23006 is not.
  if (map % 2 == 1 && InRange(map, 23000, 25000) && (HouseState == nullptr || !HouseState->HasHouseAtMap(static_cast<uint16_t>(map))))
    return;
  // The map number and both pixels travel as 16-bit values: anything else
  // is not valid map data.
  const int32_t x = CellToPixel(map, e.TargetX);
  const int32_t y = CellToPixel(map, e.TargetY);
  // Tests the full 32-bit values before the casts below can cut them. On a ground tile map cell
  // 1364 gives pixel 65496 and passes, cell 1365 gives 65544 and is refused.
  if (!InRange(map, 0, 65535) || !InRange(x, 0, 65535) || !InRange(y, 0, 65535)) {
    WriteErrorLog("scene-change effect: target " + std::to_string(map) + " (" + std::to_string(x) + ", " +
                  std::to_string(y) + ") out of range");
    return;
  }
  // One request at a time: while a change is pending, the effect neither sends another nor moves
  // the character within its map.
  if (ChangePending) return;
  Tgk_Group* formation = LedGroup(own);
  // A target on the current map needs no scene request. The character is placed at once, the
  // position reported, the view centred and the old path dropped, and ChangePending stays unset.
  if (map == own.MapNumber) {
    if (GameSender != nullptr) GameSender->SendGroupFollow(3);
    if (GameStage != nullptr) GameStage->ReportPosition(x, y, dir);
    own.PlaceAt(x, y, dir);
    if (MapView != nullptr) MapView->CenterOn(x, y);
    MapCharacters->PathState = -1;
    if (formation != nullptr) formation->SendStop(x, y, dir);
    return;
  }
  const bool sameZone = SameZone(map, own.MapNumber);
  // The horse is dealt with only when the zone changes; within a zone it is left as it is.
  if (!sameZone) {
    if (Tgk_Role::MustStableHorse(map)) {
      // A ridden horse gets its command before the stabling request goes out.
      if (own.Riding != 0 && GameSender != nullptr) GameSender->SendHorseCommand(2);
      TravelNotice("马匹寄放至马厩");
      if (GameSender != nullptr) GameSender->SendHorseRequest4();
    } else if (own.Horse) {
      MapCharacters->KeepHorse(OwnRole != nullptr ? OwnRole->RidingByte : 0);
    }
  }
  if (GameSender != nullptr) GameSender->SendInteractionState(2);
  // Marks the change before any request leaves, which makes the pending test above stop a repeat
  // of this effect.
  MarkChangePending(static_cast<uint16_t>(map), static_cast<int16_t>(x), static_cast<uint16_t>(y), dir);
  own.StopHere();
  // Within a zone the request goes straight through GameSender; across zones GameStage sends it,
  // and its call takes the direction before y. A led formation is told after the request in both
  // cases.
  if (sameZone) {
    if (RunLog != nullptr)
      RunLog->WriteLine("Tgk_SceneCtrl.RunEffect(ChangeScene)! map=" + std::to_string(map) +
                        ", account=" + (GameStage != nullptr ? GameStage->KeptAccount : std::string()));
    if (GameSender != nullptr) GameSender->SendEnterScene(map, x, y, dir);
    if (formation != nullptr) formation->SendSceneChange(map, x, y, dir);
    return;
  }
  if (GameStage != nullptr) GameStage->SendEnterScene(map, x, dir, y);
  if (formation != nullptr) formation->SendSceneChange(map, x, y, dir);
  // MapNumber still names the map being left. Index 9 lies beyond the slots 1 to 8 that
  // HqSlotOfMap returns, and owner 0 is excluded for the same reason as at the headquarters.
  if (MapNumber == 66 && map == 2885 && OrgTable != nullptr && OrgTable->HqOwnerIds[9] != 0 &&
      OrgTable->HqOwnerIds[9] == OwnOrganisation() && GameSender != nullptr)
    GameSender->SendSeaBaseCommand(4, std::string());
}
