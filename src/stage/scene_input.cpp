#include "stage/scene_input.h"

#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_car.h"
#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/housing/mir_itemnpc.h"
#include "net/gk_commute.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "world/overlays/qel_wishlight.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_eventpack.h"

GameSceneInput SceneInputOfGame;

namespace {

constexpr uint16_t kKeyA = 65;
constexpr uint16_t kKeyLeft = 37;
constexpr uint16_t kKeyUp = 38;
constexpr uint16_t kKeyRight = 39;
constexpr uint16_t kKeyDown = 40;
constexpr uint16_t kKeyDelete = 46;
constexpr uint8_t kShiftBit = 1;

constexpr const char* kComa = "昏迷中......";

int32_t SceneKindNow() { return GameScene != nullptr ? GameScene->SceneKind : -1; }

bool BattleRuns() { return SceneKindNow() == 2 && CurrentFight != nullptr && BattleScreen != nullptr; }

bool OutsideBattle() { return CurrentFight == nullptr; }

int16_t RoleCounter(int index) { return OwnRole != nullptr ? OwnRole->StatusCounters[index] : 0; }

void InputNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Presses on NPCs, mounts and the ground wait while a map event's request
// to the server is outstanding. That mark clears with the answer or by
// itself a few seconds after the request (the scene update), so a server
// that never answers holds the presses back only that long; the longer
// wait for the answer only keeps map objects from triggering.
bool SceneBlocked() { return MapEvents != nullptr && MapEvents->JustFired != 0; }

bool Modal() { return GameMenuHandler != nullptr && GameMenuHandler->ModalActive != 0; }

bool RidesCarriage() { return OwnRole != nullptr && OwnRole->RidesCartLine != 0; }

void ClearScreenChat() {
  if (MessageLog == nullptr) return;
  MessageLog->ClearLog();
  InputNotice("荧幕对话清除");
}

bool PressOnNpc(Tgk_NPC& npc) {
  if (SceneBlocked()) return true;
  if (RoleCounter(9) > 70 && OutsideBattle()) {
    InputNotice(kComa);
    return true;
  }
  if (GameLink != nullptr && GameLink->OnSecondServer && MapCharacters != nullptr) {
    const int32_t map = MapCharacters->OwnCharacter().MapNumber;
    if (map == 15044 || map == 15049) {
      if (GameMenuHandler != nullptr) GameMenuHandler->TournamentNpcClick(npc.NpcId);
      return true;
    }
  }
  if (!Modal()) npc.DoSelect();
  return true;
}

}  // namespace

void GroundPressTarget(int32_t screenX, int32_t screenY, int32_t originX, int32_t originY, int32_t& mapX,
                       int32_t& mapY) {
  mapX = screenX + originX;
  mapY = screenY + originY;
  if (((mapX + mapY) & 1) != 0) ++mapX;
}

// ---- keys ----

bool GameSceneInput::SceneKey(uint16_t& key, uint8_t shift) {
  if (SceneKindNow() == 3) {
    // The activity's own keys are its own; the log can still be cleared,
    // and the chat line keeps its editing keys.
    GameScene->ActivityKeyDown(key, shift);
    if (key == kKeyDelete) ClearScreenChat();
    if ((key == 8 || key == 13 || key == 37 || key == 39) && GameMenuHandler != nullptr &&
        dynamic_cast<TextInputTarget*>(GameMenuHandler->Focus) != nullptr)
      GameMenuHandler->Focus->KeyDown(key, shift);
    return true;
  }
  if (BattleRuns()) BattleScreen->KeyDown(key, (key == kKeyA && (shift & kShiftBit) != 0) ? 1 : 0);
  return false;
}

bool GameSceneInput::ArrowKey(uint16_t key, uint8_t) {
  // While the role rides a carriage line below 500 the view stays with it.
  if (OwnRole != nullptr && OwnRole->RideLine != 0 && OwnRole->RideLine < 500) return true;
  if (MapView == nullptr) return true;
  switch (key) {
    case kKeyUp: MapView->ArrowScroll = 3; break;
    case kKeyDown: MapView->ArrowScroll = 1; break;
    case kKeyLeft: MapView->ArrowScroll = 4; break;
    default: MapView->ArrowScroll = 2; break;
  }
  return true;
}

void GameSceneInput::KeyReleased(uint16_t key, uint8_t) {
  if (key >= kKeyLeft && key <= kKeyDown && MapView != nullptr) MapView->ArrowScroll = 0;
}

bool GameSceneInput::SceneKeyUp(uint16_t& key, uint8_t shift) {
  if (SceneKindNow() == 3) {
    GameScene->ActivityKeyUp(key, shift);
    return true;
  }
  if (!BattleRuns()) return false;
  BattleScreen->KeyUp(key);
  return true;
}

// ---- presses ----

bool GameSceneInput::SceneFirstPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  const int32_t kind = SceneKindNow();
  if (kind == 4) GameScene->DiceMouseDown(button, shift, y, x);
  if (kind != 3 && kind != 4) return false;
  // A game takes the press first; what it leaves goes to the widget under
  // the mouse, never to the world behind the game.
  if (kind == 3 && GameScene->ActivityMouseDown(button, shift, y, x)) return true;
  if (GameMenuHandler == nullptr) return true;
  Tgk_MenuHandler& h = *GameMenuHandler;
  Tgk_GrBasic* hover = h.HoverWidget();
  if (hover == nullptr) return true;
  if (h.ModalActive && h.ModalForm != nullptr && !h.ModalForm->Contains(hover)) return true;
  if (button == 0) {
    h.InputFlags |= Tgk_MenuHandler::kLeftHolds | Tgk_MenuHandler::kLeftPress;
    h.FocusHovered();
    if (h.Focus != nullptr) h.Focus->MouseDown(shift, x, y);
  } else if (button == 1) {
    h.InputFlags |= Tgk_MenuHandler::kRightPress;
    hover->RightMouseDown(shift, x, y);
  }
  return true;
}

bool GameSceneInput::BusyPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (GameCursor == nullptr || GameMenuHandler == nullptr) return false;
  // Practising: a press that does not cancel the action asks the practice
  // to stop after this round.
  if (GameCursor->BusyKind != 1 && GameCursor->BusyKind != 2 && GameCursor->Mode == 45 && DrillWugonForm != nullptr &&
      DrillWugonForm->Visible != 0) {
    if (!GameMenuHandler->CancelBusyAction(button, shift, x, y)) DrillWugonForm->AutoStop = 1;
    return true;
  }
  return false;
}

bool GameSceneInput::WorkPress(uint8_t, uint8_t, int32_t, int32_t) {
  if (GameMenuHandler == nullptr || GameCursor == nullptr) return false;
  // The practice lock: only the practice window, its buttons and the control
  // bar take presses while the practice window is open.
  if ((GameCursor->BusyKind < 1 || GameCursor->BusyKind > 3) && DrillWugonForm != nullptr &&
      DrillWugonForm->Visible != 0) {
    HoverObject* hover = GameMenuHandler->Hover();
    const bool onPractice = hover != nullptr && DrillWugonForm->Contains(hover);
    const bool onBar = hover != nullptr && ControlBar != nullptr && ControlBar->Contains(hover);
    if (!onPractice && !onBar) return true;
  }
  return false;
}

bool GameSceneInput::ObjectPress(HoverObject* object, uint8_t, int32_t, int32_t) {
  if (auto* item = dynamic_cast<Tgk_GroundItem*>(object)) {
    if (RoleCounter(9) > 30 && OutsideBattle())
      InputNotice(kComa);
    else
      item->MouseDown();
    return true;
  }
  if (auto* body = dynamic_cast<Tgk_Body*>(object)) {
    if (RoleCounter(9) > 30 && OutsideBattle())
      InputNotice(kComa);
    else
      body->MouseDown();
    return true;
  }
  if (auto* npc = dynamic_cast<Tgk_NPC*>(object)) return PressOnNpc(*npc);
  if (auto* light = dynamic_cast<Tqel_WishLight*>(object)) {
    light->Click();
    return true;
  }
  if (auto* car = dynamic_cast<Tgk_Car*>(object)) {
    car->Talk();
    return true;
  }
  if (auto* pet = dynamic_cast<Tvy_Pet*>(object)) {
    pet->Talk();
    return true;
  }
  if (auto* horse = dynamic_cast<Tgk_Horse*>(object)) {
    if (!SceneBlocked() && !Modal()) horse->RequestRide();
    return true;
  }
  if (auto* thing = dynamic_cast<TMir_ItemNpc*>(object)) {
    thing->Click();
    return true;
  }
  // A character takes the press (whispering by click is a setting not
  // built yet): it never walks the own character onto it.
  return dynamic_cast<Tgk_Man*>(object) != nullptr;
}

void GameSceneInput::WorldPress(uint8_t, int32_t x, int32_t y) {
  if (GameScene == nullptr || SceneBlocked() || GameStage == nullptr) return;
  if (GameStage->Stage != Tgk_StageCtrl::StageGame) return;
  if (x < 0 || y < 0 || x >= 800 || y >= 600) return;
  if (RidesCarriage()) return;
  const int32_t kind = GameScene->SceneKind;
  const bool walkKind = kind == 0 || kind == 1 || kind == 6 || kind == 8;
  if (!walkKind || MapCharacters == nullptr || MapView == nullptr) return;
  if (RoleCounter(3) != 0) return InputNotice("麻痹中......");
  if (RoleCounter(6) != 0) return InputNotice("封穴中......");
  if (RoleCounter(9) > 30) return InputNotice(kComa);
  if (GameStage->StageLock != 0) return;
  int32_t mapX = 0, mapY = 0;
  GroundPressTarget(x, y, MapView->OriginX, MapView->OriginY, mapX, mapY);
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  switch (kind) {
    case 0:
      if (OwnRole != nullptr && OwnRole->RunningWorkKind == 5) return;
      if (own.AboardShip != 0)
        MapCharacters->ClickWalkOnDeck(mapX, mapY);
      else
        MapCharacters->ClickWalkGroundMap(mapX, mapY);
      break;
    case 1: MapCharacters->ClickWalkSceneMap(mapX, mapY); break;
    default: MapCharacters->ClickWalkLayoutMap(mapX, mapY); break;
  }
}

bool GameSceneInput::ObjectRightPress(HoverObject* object, uint8_t, int32_t, int32_t) {
  if (auto* horse = dynamic_cast<Tgk_Horse*>(object)) {
    if (!SceneBlocked() && !Modal()) horse->WalkToOwner();
    return true;
  }
  return false;
}

void GameSceneInput::LastPress(uint8_t button, uint8_t, int32_t x, int32_t y, bool hovered, bool) {
  if (hovered) return;
  if (BattleRuns()) {
    BattleScreen->PressAt(x, y, button);
    return;
  }
}

// ---- releases, moves, double clicks ----

bool GameSceneInput::SceneRelease(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (SceneKindNow() == 4) GameScene->DiceMouseUp(button, shift, y, x);
  if (SceneKindNow() == 3) GameScene->ActivityMouseUp(button, shift, y, x);
  // The widget the press went to gets its release as anywhere else.
  return false;
}

bool GameSceneInput::SceneMove(uint8_t shift, int32_t x, int32_t y) {
  if (SceneKindNow() == 3) GameScene->ActivityMouseMove(shift, y, x);
  if (SceneKindNow() == 4) GameScene->DiceMouseMove(shift, y, x);
  return false;
}

void GameSceneInput::LastRelease(uint8_t button, uint8_t, int32_t x, int32_t y) {
  if (BattleRuns()) BattleScreen->ReleaseAt(x, y, button);
}

void GameSceneInput::LastMove(uint8_t, int32_t x, int32_t y) {
  if (BattleRuns()) BattleScreen->MoveTo(x, y);
}

void GameSceneInput::LastDblClick(HoverObject* object) {
  if (BattleRuns()) {
    BattleScreen->DblClick();
    return;
  }
  if (auto* car = dynamic_cast<Tgk_Car*>(object)) car->OpenMercenaryCommand();
}

bool GameSceneInput::IsWorkObject(const HoverObject* object) const {
  return dynamic_cast<const TMir_ItemNpc*>(object) != nullptr;
}
