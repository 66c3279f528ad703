// Scene change, the pending scene request and the per-frame time-outs.
#include <algorithm>
#include <exception>
#include <string>

#include "battle/bx.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_npcmanager.h"
#include "features/fireworks/particlesystem.h"
#include "features/ships/mir_boatmanager.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/dov_kdraw.h"
#include "chars/gk_role.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/qel_homeattform.h"
#include "res/gk_memsur.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "world/overlays/b_weathermanager.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/soundform.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"

namespace {

// Null while there is no character list, so the callers in this unit test the result. A non-null
// result also proves that MapCharacters exists.
Tgk_Man* Own() { return MapCharacters ? &MapCharacters->OwnCharacter() : nullptr; }

// Integer division keeps the thousands only: 21000 to 22999 pass, 23004 gives 23 and does not.
bool HouseMap(int32_t n) { return n / 1000 == 21 || n / 1000 == 22; }

}  // namespace

// Reports a move only when the position really changes, so callers may pass the result of a place
// search without comparing it first.
void Tgk_SceneCtrl::PlaceOwn(int32_t x, int32_t y) {
  Tgk_Man* own = Own();
  if (own == nullptr || (own->X == x && own->Y == y)) return;
  own->SetPosition(x, y);
  if (GameSender) {
    GameSender->SendGroupFollow(3);
    GameSender->SendPosition(x, y, own->Direction);
  }
}

// Clears what belongs to the old scene, sets SceneKind and MapNumber, then loads by kind. The deck
// maps and the homes return early through their own loaders, so they skip the NPC lists, the pet
// order and the weather at the end.
void Tgk_SceneCtrl::ChangeScene(uint16_t n) {
  // The game-master maps close the client of anyone else; the change still
  // runs to its end.
  if ((n == 1800 || n == 1801) && GameMasterMode == 0 && GameStage) GameStage->CloseClient();
  InHouseMap = HouseMap(n) ? 1 : 0;
  if (HouseState) HouseState->OnHousingMap = InHouseMap != 0;
  // Back on a housing map the house window has no house to show.
  if (InHouseMap && HouseInfoWindow) Tqel_homeAttForm::CloseForm();
  if (OwnRole) {
    // The quiz flag survives a change only when the target is one of these four maps.
    if (n != 1300 && n != 2800 && n != 3300 && n != 8100) OwnRole->QuizEventFlag = 0;
    if (n == 6457) {
      OwnRole->RaceShown = 1;
      OwnRole->RaceRunning = 0;
      OwnRole->EnterAspectMap();
    } else {
      OwnRole->RaceShown = OwnRole->RaceRunning = OwnRole->RaceStartOffset = 0;
    }
  }
  if (Fireworks) Fireworks->Clear();
  if (GameStage) GameStage->ClearPendingWalk();
  // The awaited change has arrived. Until this is cleared, OnGmTeleportText ignores further
  // teleports.
  ChangePending = 0;
  // Pitch counts bytes and a pixel takes two, so a pitch of 1600 clears 800 pixels a row, any
  // padding at the row's end included.
  if (FramePic && FramePic->Pixels)
    std::fill_n(FramePic->Pixels, static_cast<size_t>(FramePic->Pitch / 2) * static_cast<size_t>(FramePic->Height),
                uint16_t{0});
  // Must come before the branches below and before LoadByKind, which choose by SceneKind and not
  // by the map number.
  SceneKind = SceneKindOf(n);
  if (ControlBar) ControlBar->MapNameText = MapName(n);
  // Riding a line aboard a ship, the server sends no scene-ready message.
  if (!(OwnRole && OwnRole->RidesCartLine && OwnRole->AboardShip)) AwaitSceneReady = 1;
  SceneChangeTick = FrameNow;
  // Mode 11 goes with the wait for the scene; ReloadAfterBattle ends both together.
  if (GameCursor) GameCursor->SetMode(11);
  if (n >= 9000 && n <= 9135 && MessageLog) MessageLog->ShowNotice("咻~你哇的一声跌入洞内", 0);
  MapNumber = n;
  // Both keep the last map of kind 0 while the player is on maps of other kinds.
  if (SceneKind == 0) {
    LastTargetMap = n;
    ChildHomeMap = n;
  }
  LookUpWorldOffset();
  const int32_t music = MusicKind();
  // A chosen track is started at every change. Without one, the music plays on undisturbed as long
  // as the new map has the same music kind.
  if (GameSettings && GameSettings->MusicChoiceSet)
    PlayMusic(GameSettings->MusicChoiceName);
  else if (music != MusicKindNow)
    PlayMusic(MusicName(music));
  MusicKindNow = music;
  if (GroundMap) GroundMap->FreeTextures();

  if (SceneKind == 0 && (n == 9902 || n == 9903)) {
    LoadSeaScene(n);
    return;
  }
  if (SceneKind == 8) {
    EnterHome(n);
    return;
  }
  LoadByKind(n, true);
  if (MapObjects) {
    if (InHouseMap) {
      InHome = 0;
      MapObjects->LoadMap(n);
    } else if (n / 1000 != 23 && n / 1000 != 24) {
      MapObjects->LoadMap(n);
    }
  }
  // Each list is emptied before loading, so no figure of the old map stays. On kind 6 both lists
  // are left untouched.
  if (SceneKind != 6 && SceneKind != 8) {
    if (NpcList) {
      NpcList->Clear();
      NpcList->LoadMap();
    }
    if (CreatureList) {
      CreatureList->Clear();
      CreatureList->LoadMap();
    }
  }
  GivePetOrder();
  ApplyWeather(n);
}

// Loads the map n in the way SceneKind says, so the caller must set SceneKind first. With
// sceneChange false, as after a battle, the ship and the element states are left alone.
void Tgk_SceneCtrl::LoadByKind(uint16_t n, bool sceneChange) {
  Tgk_Man* own = Own();
  // Aboard another character's ship, the view follows that ship.
  bool centreOnShip = false;
  const std::string mapText = std::to_string(n);
  switch (SceneKind) {
    case 0:
      if (GroundMap) {
        GroundMap->LoadMap(mapText);
        // The block test works in cells of 16: an X of 165 lies in cell 10.
        if (own && GroundMap->IsBlocked(own->X / 16, own->Y / 16)) {
          // The search works on copies. Writing to the character directly would make PlaceOwn see
          // no difference and send nothing to the server.
          int32_t x = own->X, y = own->Y;
          GroundMap->SnapToArrivalPoint(n, x, y);
          PlaceOwn(x, y);
        }
        if (MapView) MapView->SetMapSize(GroundMap->Width * 48, GroundMap->Height * 48);
      }
      if (sceneChange && OwnRole && OwnRole->ShipOwnerId != 0 && SeaShips) {
        // The deck maps are the own ship itself: it stays where it sails.
        if (SeaShips->SeaFlag && n != 9902 && n != 9903) SeaShips->BoardOwnShip();
        // On the own ship the view stays with the character. With no own character to compare, the
        // ship is followed.
        centreOnShip = own == nullptr || OwnRole->ShipOwnerId != own->Id;
      }
      break;
    case 1:
      if (SceneMap) {
        SceneMap->LoadScene(mapText);
        // The kept states go onto the scene just loaded, and before the search for a free cell
        // below.
        if (sceneChange && HouseMap(n) && GameStage && !GameStage->SceneElementStates.empty())
          SceneMap->ApplyElementStates(GameStage->SceneElementStates);
        if (own) {
          int32_t x = own->X, y = own->Y;
          SceneMap->FindFreeCell(x, y);
          PlaceOwn(x, y);
        }
        if (MapView) MapView->SetMapSize(SceneMap->PixelWidth, SceneMap->PixelHeight);
      }
      break;
    case 6:
      if (HqLayout) {
        HqLayout->SetupHqMap(n);
        if (own && HqLayout->IsBlockedAt(own->X, own->Y)) PlaceOnFreePlace();
        if (MapView) MapView->SetMapSize(HqLayout->Width, HqLayout->Height);
      }
      break;
    // ChangeScene hands kind 8 to EnterHome and does not come through here; a reload after a
    // battle can.
    case 8:
      if (HomeLayout) {
        HomeLayout->SetupHomeMap(n);
        if (own && HomeLayout->IsBlockedAt(own->X, own->Y)) PlaceOnFreePlace();
        if (MapView) MapView->SetMapSize(HomeLayout->GridWidth, HomeLayout->GridHeight);
      }
      break;
    default:
      break;
  }
  // centreOnShip is set only where SeaShips was found non-null, so it needs no second test here.
  if (MapView && centreOnShip)
    MapView->CenterOn(SeaShips->ShipX, SeaShips->ShipY);
  else if (MapView && own)
    MapView->CenterOn(own->X, own->Y);
}

// Does nothing without a map view: the character then stays where it is, even on a blocked place.
void Tgk_SceneCtrl::PlaceOnFreePlace() {
  Tgk_Man* own = Own();
  if (own == nullptr || MapView == nullptr) return;
  int32_t x = own->X, y = own->Y;
  MapView->FindFreePlace(x, y);
  PlaceOwn(x, y);
}

// Works in a fixed order: house kind, furniture, object map, layout, block map, and last the own
// position, which depends on the others.
void Tgk_SceneCtrl::EnterHome(uint16_t n) {
  InHome = 1;
  int32_t houseKind = 0;
  if (HouseState) {
    // The house must be selected before its kind is read. Without HouseState the kind stays 0,
    // which has no row in HomeObjectMapOf.
    HouseState->SelectHouseOfMap();
    houseKind = HouseState->CurKind;
  }
  // The stored layout is placed again from its snapshot.
  if (HomeObjects != nullptr) {
    HomeObjects->CurrentSlot = TDOV_KBuildingNPC::SlotOfMap(n);
    // Taken before the house is cleared, because the loop below puts the objects back from this
    // snapshot.
    HomeObjects->SnapshotHouse();
    HomeObjects->ClearHouse();
    for (int32_t i = 0; i < HomeObjects->SnapshotCount; ++i) {
      const PlacedObject& o = HomeObjects->SnapshotTable[static_cast<size_t>(i)];
      HomeObjects->PlaceObject(static_cast<uint8_t>(o.Key), static_cast<uint8_t>(o.AnchorA),
                               static_cast<uint8_t>(o.AnchorB));
    }
    HomeObjects->UpdateModuleFlags();
  }
  const int32_t style = TDOV_KDraw::InteriorStyleOfKind(houseKind, 0);
  const int32_t objects = HomeObjectMapOf(houseKind, n, style);
  // A home whose objects fail to load is still shown, without them. A house
  // kind without an object map loads those of map 0: the old map's objects
  // never stay behind.
  if (MapObjects) {
    try {
      MapObjects->LoadMap(objects);
    } catch (const std::exception&) {
    }
  }
  Tgk_Man* own = Own();
  if (HomeLayout) {
    HomeLayout->SetupHomeMap(n);
    if (HomeObjects != nullptr) HomeObjects->StoreHouseSlot();
    // Rebuilt after the furniture is placed and before the test below, so that the character is
    // checked against the home as it now stands.
    HomeLayout->RebuildBlockMap();
    if (own && HomeLayout->IsBlockedAt(own->X, own->Y)) PlaceOnFreePlace();
    if (MapView) MapView->SetMapSize(HomeLayout->GridWidth, HomeLayout->GridHeight);
  }
  if (MapView && own) MapView->CenterOn(own->X, own->Y);
}

void Tgk_SceneCtrl::GivePetOrder() {
  Tgk_Man* own = Own();
  if (CommandBar == nullptr || !CommandBar->HasPetOrder || own == nullptr || own->CompanionId == 0) return;
  // MapCharacters needs no test: a non-null own character came from it. A companion that is not
  // found simply gets no order.
  const int index = MapCharacters->IndexOfId(own->CompanionId);
  Tgk_Man* companion = MapCharacters->GetByIndex(index);
  if (companion == nullptr) return;
  companion->CarriesOrder = 1;
  companion->OrderValue = CommandBar->PetOrder;
}

// A forced weather outranks everything and stays as it is. Otherwise kind 1 follows the season,
// and any other kind gives way to the server's weather if this map shows it.
void Tgk_SceneCtrl::ApplyWeather(uint16_t n) {
  if (ForcedWeather != 0 || SeasonWeather == nullptr) return;
  if (SeasonWeather->Kind == 1) {
    UpdateSeasonWeather(n);
    if (SeasonWeather) SeasonWeather->MapMark = MapHasWeather(n) ? 1 : 0;
  } else if (MapShowsWeather(ServerWeather.Kind)) {
    SeasonWeather->SetWeather(ServerWeather.Kind, ServerWeather.Amount);
    // A tick other than 0 is what lets UpdateLight run the thunder; the branch below sets 0 to
    // stop it.
    if (ThunderOn) ThunderTick = FrameNow;
  } else {
    SeasonWeather->SetWeather(0, 2);
    ThunderTick = 0;
  }
}

void Tgk_SceneCtrl::LoadSeaScene(uint16_t n) {
  if (SceneMap == nullptr) return;
  SceneMap->LoadScene(std::to_string(n));
  Tgk_Man* own = Own();
  if (MapView) MapView->SetMapSize(SceneMap->PixelWidth, SceneMap->PixelHeight);
  if (own == nullptr) return;
  // The sea position is separate from X and Y, which stay unchanged here, and the view centres on
  // the sea position too.
  int32_t x = own->SeaX, y = own->SeaY;
  SceneMap->FindFreeCell(x, y);
  // The sea position is the client's own: nothing is sent.
  own->SeaX = x;
  own->SeaY = y;
  if (MapView) MapView->CenterOn(x, y);
}

void Tgk_SceneCtrl::LeaveScene() {
  if (GameCursor) {
    // In these two modes the click action is fired with zeros while the cursor still has its mode,
    // before the held state is cancelled.
    if (GameCursor->Mode == 20 || GameCursor->Mode == 23) GameCursor->FireClickAction(0, 0, 0, 0);
    GameCursor->CancelHeld();
  }
  ClearEffectQueue();
  if (GameMenuHandler) GameMenuHandler->Reset();
}

void Tgk_SceneCtrl::ResetBattleScreen() {
  // Cleared even when there is no battle screen to end.
  BattleMode = false;
  if (BattleScreen != nullptr) BattleScreen->EndBattle();
}

// Only records the target and the time; nothing is sent. RechangeScene reads these fields, and
// ChangeScene clears the mark.
void Tgk_SceneCtrl::MarkChangePending(uint16_t map, int16_t x, uint16_t y, uint8_t dir) {
  PendingMap = map;
  PendingX = x;
  PendingY = y;
  PendingDir = dir;
  PendingSince = FrameNow;
  ChangePending = 1;
}

// Sends the pending request again from the recorded target. ChangePending stays set, since only
// the arriving scene change settles it.
void Tgk_SceneCtrl::RechangeScene() {
  Tgk_Man* own = Own();
  // The character's own map decides the zone; MapNumber stands in when there is no own character.
  const int32_t ownMap = own ? own->MapNumber : MapNumber;
  const bool sameZone = SameZone(PendingMap, ownMap);
  const std::string account = GameStage ? GameStage->KeptAccount : std::string();
  if (RunLog)
    RunLog->WriteLine(std::string("Tgk_SceneCtrl.RechangeScene(") + (sameZone ? "ChangeScene" : "Sd_ChangeScene") +
                      ")! map=" + std::to_string(PendingMap) + ", account=" + account);
  if (GameSender) GameSender->SendInteractionState(2);
  // Marked before the requests: a refused request is not repeated every frame.
  PendingSince = FrameNow;
  if (own) own->StopHere();
  if (GameSender == nullptr) return;
  Tgk_Group* formation = GroupTable && own ? GroupTable->LedFormation(own->Id) : nullptr;
  // In the zone the change request (type 93); across zones the enter request.
  if (sameZone) {
    GameSender->SendEnterScene(PendingMap, PendingX, PendingY, PendingDir);
    if (formation) formation->SendSceneChange(PendingMap, PendingX, PendingY, PendingDir);
  } else {
    // The argument order differs from the call above: here the direction comes before y.
    if (GameStage) GameStage->SendEnterScene(PendingMap, PendingX, PendingDir, PendingY);
    if (formation) formation->SendSceneChange(PendingMap, PendingX, PendingY, PendingDir);
  }
}

// Chooses by house kind, then by whether the map number is even, then by style. Kind 8 gives 23038
// on an even map whatever the style; on an odd one, style 5 gives 23037 and style 7 gives 23006.
// Any other style on an odd map, or a kind outside 1 to 20, gives 0.
int32_t Tgk_SceneCtrl::HomeObjectMapOf(int32_t k, int32_t n, int32_t style) {
  struct Row {
    int32_t first, last, even, oddNarrow, oddWide;
  };
  static constexpr Row kRows[] = {
      {1, 6, 23002, 23001, 23004}, {7, 11, 23038, 23037, 23006}, {12, 16, 24002, 24001, 24003}, {17, 20, 24026, 24025, 24007}};
  for (const Row& r : kRows) {
    if (k < r.first || k > r.last) continue;
    if (n % 2 == 0) return r.even;
    if (style == 1 || style == 5) return r.oddNarrow;
    if (style == 4 || style == 7) return r.oddWide;
    return 0;
  }
  return 0;
}

void Tgk_SceneCtrl::CheckHqAccess() {
  if (HqCheckOff) return;
  const int32_t n = MapNumber;
  if (!((n >= 9601 && n <= 9613) || (n >= 9701 && n <= 9705) || (n >= 9711 && n <= 9713))) return;
  int32_t slot = n % 100;
  // Two runs of maps share the same slots: 9603 gives 3, and 9608 gives 8 - 5 = 3.
  if (n >= 9606 && n <= 9613) slot -= 5;
  if (slot < 1 || slot > 8) return;
  const uint16_t owner = OrgTable ? OrgTable->HqOwnerIds[slot] : 0;
  // The own organisation as the own player's record holds it.
  const int32_t own = OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0;
  // Owner 0 counts as no access, so the client is also closed when there is no OrgTable.
  if ((owner == 0 || owner != own) && GameStage) GameStage->CloseClient();
}

// Accepts exactly three decimal numbers joined by hyphens: "1200-350-420" means map 1200, x 350, y
// 420. Any sign, space or trailing text drops the whole request before anything is marked or sent.
void Tgk_SceneCtrl::OnGmTeleportText(bool ok, const std::string& text) {
  // A second teleport would overwrite the target of the change still pending.
  if (!ok || ChangePending) return;
  int32_t v[3] = {0, 0, 0};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // At most five digits keeps std::stoi within range; 65536 to 99999 are then turned away by the
    // check below.
    if (end == at || end - at > 5) return;
    v[i] = std::stoi(text.substr(at, end - at));
    if (v[i] > 65535) return;
    if (i < 2) {
      if (end >= text.size() || text[end] != '-') return;
      at = end + 1;
    } else if (end != text.size()) {
      return;
    }
  }
  MarkChangePending(static_cast<uint16_t>(v[0]), static_cast<int16_t>(v[1]), static_cast<uint16_t>(v[2]), 4);
  std::string m{static_cast<char>(0x9B), 0x39};
  for (int32_t x : v) m += Tgk_MsgSender::WordToBytes(static_cast<uint16_t>(x));
  if (GameLink) GameLink->QueueMessage(m);
}

void Tgk_SceneCtrl::ReloadAfterBattle() {
  ResetBattleScreen();
  Tgk_Man* own = Own();
  if (own) own->SetAction(0, 0, 100, 8);
  if (MapCharacters) MapCharacters->PathState = -1;
  const int32_t n = own ? own->MapNumber : MapNumber;
  // Uses ReloadKindOf, not SceneKindOf as a scene change does, and must be set before LoadByKind
  // reads it.
  SceneKind = ReloadKindOf(n);
  // Map objects, NPCs and weather stay as they are.
  LoadByKind(static_cast<uint16_t>(n));
  // Comes after the load, which may have moved the character off a blocked place.
  if (own && own->Horse) own->Horse->PlaceAt(own->X, own->Y);
  if (ObjectBattle && MapObjects && NpcList) MapObjects->Events.ObjectBattleDone(NpcList->FindByNumber(ObjectBattleNpc));
  AwaitSceneReady = 0;
  // Only the waiting cursor is put back; any other mode is kept.
  if (GameCursor && GameCursor->Mode == 11) GameCursor->SetMode(0);
}

// Returns 1 only while the contest is switched off and n is the number listed for the own faction:
// faction 12 with 55207 gives 1, with any other number 0. A faction without a row gives 0.
int32_t Tgk_SceneCtrl::IsSchoolContestClosed(int32_t n) const {
  if (FactionTable == nullptr || FactionTable->FactionContestOff == 0 || OwnRole == nullptr) return 0;
  struct Row {
    int32_t faction, setup;
  };
  static constexpr Row kRows[] = {{10, 24029}, {11, 11415}, {21, 11415}, {22, 11415}, {12, 55207}, {15, 22021},
                                  {19, 21101}, {23, 23104}, {25, 46046}, {26, 52041}, {32, 32019}, {33, 33101},
                                  {36, 36009}};
  for (const Row& r : kRows)
    if (r.faction == OwnRole->GetFactionId()) return r.setup == n ? 1 : 0;
  return 0;
}

// Unlike the check above, this ignores the own faction: only school 21 with exactly this trigger
// name counts.
int32_t Tgk_SceneCtrl::IsSchoolContestDesk(int32_t school, const std::string& triggerName) const {
  if (FactionTable == nullptr || FactionTable->FactionContestOff == 0) return 0;
  return school == 21 && triggerName == "门派比武" ? 1 : 0;
}
