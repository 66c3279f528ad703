// Message 186: the player ships. The handler acts itself on the launches,
// invitations, money answers, shots and the ships in view, and hands the
// rest to the sea's objects (ship manager, panel, shipyard, choice window,
// dock menu, supply window), each created on first need. A negative id or
// a record cut short ends the handling.
#include <string>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/family/mir_childmanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/ship_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/byte_helpers.h"
#include "res/soundform.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/form_closing.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/list_popups.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

void ShipNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Gives an empty string when there is no roster or the id is not in it, so callers can join the
// result into a text unchecked.
std::string ShipPlayerName(int32_t id) {
  if (PlayerRoster == nullptr) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->GetName() : std::string();
}

// Without an own role the result is -1. LaunchShip reads its id with Id(), which refuses
// negatives, so there no ship is then taken for the player's own.
int32_t ShipOwnId() { return OwnRole != nullptr ? OwnRole->Id : -1; }

// Map 0 stands for no scene; it is no dock map and has no row in LandingTable.
uint16_t ShipMapNow() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

bool OnDockMap(uint16_t map) { return map >= 9853 && map <= 9856; }

TMir_BoatManager& EnsureShips() {
  if (SeaShips == nullptr) SeaShips = new TMir_BoatManager();
  return *SeaShips;
}

TMir_CtrlBoat& EnsurePanel() { return *EnsureHeldForm(ShipPanel); }

// A length byte and that many bytes of name.
std::string ShipName(MessageReader& r) {
  const uint8_t n = r.U8();
  return r.Bytes(n);
}

// Sets the global before the form is shown and hands the form back so that the caller can fill it
// at once. It overwrites the global without looking at an earlier window: callers close that one
// first or open only when the global is null.
template <class W>
W* OpenShipForm(W*& global, W* made) {
  global = made;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->AddForm(made);
    GameMenuHandler->ShowForm(made, true);
  }
  return made;
}

}  // namespace

// Where a ship launched from the given map is put, and the map it is put on. Dock maps keep their
// own number, so a launch there stays on the same dock. The all-zero default means no landing
// point; LaunchShip tests for it both before changing the scene and before placing the ship.
Tgk_StageCtrl::LandingPoint Tgk_StageCtrl::LandingTable(uint16_t map) {
  switch (map) {
    case 66: return {1318, 4869, 9804};
    case 9853:
    case 9854:
    case 9855:
    case 9856: return {422, 800, map};
    case 10100: return {10089, 865, 9813};
    case 10110: return {3984, 4848, 9804};
    case 10200: return {11084, 8944, 9812};
    case 10300: return {11708, 4875, 9823};
    case 10400: return {10300, 1945, 9801};
    default: return {0, 0, 0};
  }
}

// Sends the inviter's id followed by one byte, 1 for yes and 2 for no. It serves as the confirm
// box's callback and is also called directly when the invitation is refused without asking.
void Tgk_StageCtrl::AnswerShipInvite(DialogContext, bool ok, int32_t inviter) {
  if (GameSender != nullptr) GameSender->SendShipCommand(14, IntToBytes(static_cast<uint32_t>(inviter)) + std::string(1, ok ? 1 : 2));
}

void Tgk_StageCtrl::HandleShipMessage(const std::string& payload) {
  if (payload.empty()) return;
  const auto sub = static_cast<uint8_t>(payload[0]);
  const std::string rest = payload.substr(1);
  // Starts behind the sub-code byte. Helpers that take the whole payload build their own reader
  // the same way, so nothing read here moves theirs.
  MessageReader r(payload, 1);
  switch (sub) {
    case 1: {
      const uint8_t result = r.U8();
      if (result == 1) {
        if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
        ShipyardModel->HandleMessage(payload);
      } else if (result == 2) {
        ShipNotice("造船厂已客满，请稍待！");
      } else if (result == 3) {
        ShipNotice("每人最多只能拥有三艘船");
      }
      return;
    }
    case 2:
      // Sub-codes 1 and 2 may create the shipyard; 3..13 and 40, near the end, reach it only if it
      // already exists.
      if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
      ShipyardModel->HandleMessage(payload);
      return;
    case 14:
      // An empty list means the player has no ship. A choice window that is already open is left
      // as it is and the new list is dropped.
      if (rest.empty()) {
        ShipNotice("你没有任何船只");
      } else if (ShipChoiceWindow == nullptr) {
        OpenShipForm(ShipChoiceWindow, new TMir_SelReBuildShip())->Fill(1, rest);
      }
      return;
    case 15:
    case 44:
    case 47:
    case 49:
    case 83: {
      // These five sub-codes share one window and differ only in its mode, which starts at 2 for
      // sub-code 15. The old window is closed first because OpenShipForm would overwrite its
      // global.
      TMir_SelReBuildShip::Close();
      uint8_t mode = 2;
      if (sub == 44) mode = 3;
      // The consignment menu marks its sale request (156 first among the
      // option list's request marks): the list answering it is for consigning.
      if (sub == 47)
        mode = OptionListForm != nullptr && !OptionListForm->RowValues.empty() && OptionListForm->RowValues.front() == 156
                   ? 7
                   : 4;
      if (sub == 49) mode = 5;
      if (sub == 83) mode = 6;
      OpenShipForm(ShipChoiceWindow, new TMir_SelReBuildShip())->Fill(mode, rest);
      return;
    }
    case 17: {
      const int32_t inviter = r.I32();
      const std::string shipName = r.Rest();
      // A player in battle is not asked: the invitation is declined at once, which sends answer
      // byte 2.
      if (CurrentFight != nullptr) {
        AnswerShipInvite(nullptr, false, inviter);
        return;
      }
      // The inviter's id travels as the box's tag and comes back as the last argument of
      // AnswerShipInvite.
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(inviter,
                                     ShipPlayerName(inviter) + "邀请你上「" + shipName + "」号，你是否愿意跟他(她)一起冒险？",
                                     AnswerShipInvite, nullptr);
      return;
    }
    case 27:
      if (SeaShips != nullptr && !SeaShips->MoveShip(rest)) throw RangeError("ship movement cut short");
      return;
    case 30: LaunchShip(payload); return;
    case 42: {
      const int32_t money = r.I32();
      if (money < 0) throw RangeError("negative money");
      // The message carries the new balance, not the price, so the old balance must be read before
      // it is overwritten: 5000 before and 4200 now shows a cost of 800.
      const int64_t before = OwnRole != nullptr ? OwnRole->Money : 0;
      ShipNotice("整艘船已修复好" + std::to_string(before - money));
      if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
      return;
    }
    case 45: OpenSupplyWindow(2, rest); return;
    case 46: {
      const int32_t money = r.I32();
      if (money < 0) throw RangeError("negative money");
      const uint8_t result = r.U8();
      // The balance is taken over whether or not the supply succeeded.
      if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
      ShipNotice(result == 1 ? "补给成功" : "补给失败");
      return;
    }
    case 48: {
      const int32_t money = r.I32();
      if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
      ShipNotice("卖船成功");
      return;
    }
    case 51: ShipShot(payload); return;
    case 52: ShotLands(payload); return;
    case 53: {
      const int32_t ship = r.I32();
      const uint16_t durability = r.U16();
      if (SeaShips != nullptr) SeaShips->SetShipDurability(ship, durability);
      return;
    }
    case 60: ShipsInView(payload); return;
    case 61:
      if (ShipPanel != nullptr) ShipPanel->HandleShipEvent(payload);
      return;
    case 62: {
      const int32_t ship = r.I32();
      // The ship the player is on is not removed by this message; ShipsLeaving handles its
      // sinking.
      if (SeaShips != nullptr && ship != SeaShips->CurrentShip) SeaShips->RemoveShip(ship);
      return;
    }
    case 75: {
      const int32_t ship = r.Id();
      const uint8_t flag = r.U8();
      if (SeaShips != nullptr && ship != SeaShips->CurrentShip) SeaShips->SetShipMoving(ship, flag);
      return;
    }
    case 77: ShipsLeaving(payload); return;
    case 80: {
      const int32_t id = r.I32(), value = r.I32();
      // Boarding fights of other players are ignored by the panel.
      if (ShipPanel != nullptr && id == ShipOwnId()) ShipPanel->StartBoardingFight(id, value);
      return;
    }
    case 82:
      while (r.Has(5)) {
        const int32_t id = r.I32();
        const uint8_t aboard = r.U8() == 1 ? 1 : 0;
        Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
        // People who are not on this map are skipped; their record has been read in full, so the
        // next one starts at the right byte.
        if (man == nullptr) continue;
        man->AboardShip = aboard;
        if (man->HasChild != 0 && ChildTable != nullptr) ChildTable->SetAboard(id, aboard);
      }
      // One to four bytes left over mean a broken record. The complete records before it have
      // already taken effect.
      if (!r.AtEnd()) throw RangeError("on-board record cut short");
      return;
    case 100:
      // Makes the pointer valid for the loop below, which uses SeaShips without a test.
      EnsureShips();
      while (r.Has(14)) SeaShips->AddNpcShipAt(r.Bytes(14));
      if (!r.AtEnd()) throw RangeError("NPC ship record cut short");
      return;
    case 101:
      while (r.Has(4)) {
        // Read before the manager is tested, so the loop moves on and the check for leftover bytes
        // holds even without a manager.
        const std::string entry = r.Bytes(4);
        if (SeaShips != nullptr) SeaShips->AddNpcShipAtHome(entry);
      }
      if (!r.AtEnd()) throw RangeError("NPC ship entry cut short");
      return;
    case 102: {
      const int32_t ship = r.I32(), value = r.I32();
      if (SeaShips != nullptr) SeaShips->SetNpcTarget(ship, value);
      return;
    }
    case 103: ShipNotice(r.U8() == 1 ? "寄卖成功" : "寄卖失败"); return;
    case 104:
      TMir_MainSelForm::Close();
      OpenShipForm(DockMenu, new TMir_MainSelForm(3, 1))->FillChoices(rest);
      return;
    case 105:
      // The record is parsed only while a menu of kind 3 is open; otherwise the message is
      // dropped, malformed or not.
      if (DockMenu != nullptr && DockMenu->MenuKind == 3 && !DockMenu->AddMarketRow(rest))
        throw RangeError("market record malformed");
      return;
    case 106: {
      const uint8_t number = r.U8();
      if (DockMenu != nullptr && DockMenu->MenuKind == 3) DockMenu->RemoveMarketRow(number);
      return;
    }
    case 107: ShowListPopupByCode(181, 107, rest); return;
    default: break;
  }
  if ((sub >= 3 && sub <= 13) || sub == 40) {
    if (ShipyardModel != nullptr) ShipyardModel->HandleMessage(payload);
    return;
  }
  // Events that only the ship panel understands. Without a panel they are dropped, as are
  // sub-codes that match none of these ranges.
  const bool panelEvent = sub == 16 || (sub >= 18 && sub <= 26) || (sub >= 31 && sub <= 33) || sub == 41 ||
                          sub == 43 || sub == 50 || sub == 54 || (sub >= 70 && sub <= 74) || sub == 76 || sub == 81;
  if (panelEvent && ShipPanel != nullptr) ShipPanel->HandleShipEvent(payload);
}

// Puts a launched ship on the sea and readies the panel. A ship carries its owner's player id,
// which is how an own launch is told from a ride on someone else's ship. A passenger may be moved
// to the landing map first; the owner's scene is not changed here.
void Tgk_StageCtrl::LaunchShip(const std::string& payload) {
  MessageReader r(payload, 1);
  const int32_t ship = r.Id();
  const uint8_t kind = r.U8();
  const std::string name = ShipName(r);
  const std::string panelData = r.Rest();
  const uint16_t map = ShipMapNow();
  const int32_t sceneKind = GameScene != nullptr ? GameScene->SceneKind : 0;
  const bool own = ship == ShipOwnId();
  LandingPoint at = LandingTable(map);
  // Away from the docks, the owner's ship goes where the cursor points instead of to the table's
  // position.
  if (!OnDockMap(map) && own && sceneKind == 0 && GameCursor != nullptr) {
    at.X = GameCursor->MapX;
    at.Y = GameCursor->MapY;
    at.Map = 0;
  }
  if (!own && GameScene != nullptr) {
    // Kept before SceneKind is set to 0 below, otherwise the kind to return to would be lost.
    GameScene->SavedSceneKind = GameScene->SceneKind;
    if ((sceneKind == 1 || OnDockMap(map)) && at.Map != 0) {
      GameScene->LeaveScene();
      GameScene->ChangeScene(static_cast<uint16_t>(at.Map));
      if (GameMenuHandler != nullptr) GameMenuHandler->SetHover(nullptr);
      // Moves the view so that the landing point lies 403 right of and 246 below its origin. From
      // map 66 the point 1318, 4869 gives the origin 915, 4623.
      if (MapView != nullptr) {
        MapView->OriginX = at.X - 403;
        MapView->OriginY = at.Y - 246;
      }
      if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ShipId = ship;
      GameScene->SceneKind = 0;
      GameScene->AwaitSceneReady = 0;
    }
  }
  TMir_BoatManager& ships = EnsureShips();
  ships.CurrentShip = ship;
  // No table row and no cursor position: the ship is placed where the player's character stands.
  // This runs after the scene change, so it sees the character's state at that time.
  if (at.X == 0 && at.Y == 0 && MapCharacters != nullptr) {
    at.X = MapCharacters->OwnCharacter().X;
    at.Y = MapCharacters->OwnCharacter().Y;
  }
  // The launch message has no durability, so both values start at 0; for the current ship,
  // ShipsInView fills them in later.
  ships.AddShip(ship, kind, name, at.X, at.Y, 0, 0);
  if (OwnRole != nullptr) OwnRole->ShipOwnerId = ship;
  TMir_CtrlBoat& panel = EnsurePanel();
  panel.ShipKind = kind;
  panel.LoadShipParts(panelData);
  // The owner's panel is loaded but stays hidden, while a passenger goes straight to sea view,
  // with the panel in place of the control bar.
  if (own) {
    SetFormShown(&panel, false);
  } else {
    SetFormShown(ControlBar, false);
    ships.SeaFlag = 1;
    SetFormShown(&panel, true);
  }
  // The ship's id is its owner's player id, so the roster gives the captain's name, or an empty
  // one for an unknown player.
  ships.CaptainName = ShipPlayerName(ships.CurrentShip);
}

void Tgk_StageCtrl::ShipShot(const std::string& payload) {
  MessageReader r(payload, 1);
  // The whole record is read before the manager is tested, so one cut short is refused in either
  // case.
  const int32_t ship = r.Id();
  const uint8_t cannon = r.U8();
  const uint16_t shot = r.U16(), x = r.U16(), y = r.U16();
  const uint8_t a = r.U8(), b = r.U8(), c = r.U8();
  if (SeaShips == nullptr) return;
  bool released = false;
  if (ship == SeaShips->CurrentShip && ShipPanel != nullptr) {
    ShipPanel->UseAmmo(b);
    // Any shot from the current ship uses up ammunition, but only the cannon the player mans is
    // animated. Its code is the message's cannon number plus 9: cannon 3 matches code 12.
    if (ShipPanel->OwnAtCannon != 0 && ShipPanel->OwnCannonCode == cannon + 9) {
      ShipPanel->StartFireAnimation();
      released = true;
    }
  }
  SeaShips->ShootFrom(ship, x, y, shot, b, a, released ? 1 : 0, c);
  if (TMir_BoatManager::IsNearView(x, y)) PlayEffectSound("Ammu09", false);
}

void Tgk_StageCtrl::ShotLands(const std::string& payload) {
  MessageReader r(payload, 1);
  const uint16_t shot = r.U16();
  // Coordinates are sent with 30000 added so that they can be negative: 29900 is read as -100 and
  // 30500 as 500.
  const int32_t x = r.U16() - 30000, y = r.U16() - 30000;
  const int32_t hit = r.Id();
  const uint8_t a = r.U8(), b = r.U8();
  // Landings away from the view are dropped entirely, so they neither draw fire nor shake the
  // deck.
  if (SeaShips == nullptr || !TMir_BoatManager::IsNearView(x, y)) return;
  // A hit id of 0 means that no ship was struck. The shot then splashes on sea or strikes land;
  // without a ground map it counts as land.
  if (hit != 0) {
    SeaShips->AddHitFires(shot, a, b, hit, x, y);
  } else if (GroundMap != nullptr && GroundMap->IsSea(x, y)) {
    SeaShips->AddFire(shot, 2, 0, x - 105, y - 185);
    PlayEffectSound("Ammu01", false);
  } else {
    SeaShips->AddFire(shot, 4, 0, x - 25, y - 80);
    PlayEffectSound("Ammu02", false);
  }
  // The deck shakes only when the struck ship is the one the player is on and the deck view is
  // active.
  if (hit != 0 && hit == SeaShips->CurrentShip && SeaShips->OnBoardMode != 0) {
    SeaShips->ShakeFlag = 1;
    PlayEffectSound("Ammu01", false);
  }
}

void Tgk_StageCtrl::ShipsInView(const std::string& payload) {
  TMir_BoatManager& ships = EnsureShips();
  const uint16_t map = ShipMapNow();
  MessageReader r(payload, 1);
  // Remembers the last id in the message, skipped dock records included, for deciding about the
  // panel below. It stays -1 when the message lists no ship.
  int32_t last = -1;
  while (!r.AtEnd()) {
    const int32_t id = r.Id();
    const uint8_t kind = r.U8();
    const std::string name = ShipName(r);
    const uint16_t maxDurability = r.U16(), durability = r.U16();
    const int32_t x = r.U16(), y = r.U16();
    last = id;
    // Ships lying at a dock's fixed berth are not added or updated. The test comes after the whole
    // record has been read, so the next one starts correctly.
    const bool fixedDock = ((map == 9853 || map == 9854) && x == 980 && y == 1127) ||
                           ((map == 9855 || map == 9856) && x == 1056 && y == 1104);
    if (fixedDock) continue;
    if (TMir_Boat* s = ships.ShipAt(ships.IndexOfShip(id))) ships.UpdateShipPicture(*s, durability, maxDurability);
    if (id == ships.CurrentShip) {
      // The current ship gets only its durability from here; its position in the message is
      // ignored.
      if (TMir_Boat* s = ships.ShipAt(ships.IndexOfShip(id))) {
        s->Durability = static_cast<int16_t>(durability);
        s->MaxDurability = static_cast<int16_t>(maxDurability);
      }
    } else if (kind >= 1 && kind <= 8) {
      // Other ships are added only with a kind of 1..8; a record with any other kind adds none.
      ships.AddShip(id, kind, name, x, y, durability, maxDurability);
    }
  }
  // Runs only while no panel exists, since EnsurePanel creates it. The new panel stays hidden in a
  // scene of kind 0 or when the last listed ship is the player's own.
  if (ShipPanel == nullptr) {
    ships.SeaFlag = 0;
    TMir_CtrlBoat& panel = EnsurePanel();
    const bool ground = GameScene != nullptr && GameScene->SceneKind == 0;
    SetFormShown(&panel, !(last == ShipOwnId() || ground));
  }
  // The sea-zone equipment list of map 9857 is read by the sea-zone
  // handlers of the feature block (a later part of the game).
}

void Tgk_StageCtrl::ShipsLeaving(const std::string& payload) {
  MessageReader r(payload, 1);
  while (!r.AtEnd()) {
    const int32_t id = r.I32();
    r.Skip(1);
    // The name is not needed, but its length varies, so it must be read to reach the coordinates.
    ShipName(r);
    const int32_t x = r.U16(), y = r.U16();
    r.Skip(1);
    // Carries on instead of returning, so the remaining records are still read and one cut short
    // is still refused.
    if (SeaShips == nullptr) continue;
    // Decided before the deck view is left and the ship sunk, because the last step still needs
    // the answer. Id 0 does not count as the current ship.
    const bool current = id == SeaShips->CurrentShip && id != 0;
    if (current && SeaShips->OnBoardMode != 0) LeaveDeckView();
    // Tested again because LeaveDeckView may have run since the first test.
    if (SeaShips == nullptr) continue;
    SeaShips->SinkShip(id, x, y);
    // Undoes what LaunchShip set: the player no longer belongs to a ship.
    if (current && OwnRole != nullptr) OwnRole->ShipOwnerId = 0;
  }
}
