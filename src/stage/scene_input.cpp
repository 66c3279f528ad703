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
#include "autopanel/tform3.h"
#include "features/housing/building/work_windows.h"
#include "features/arts/dov_kfdemo.h"
#include "features/arts/mir_buildlight.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/dov_kdraw.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/dov_pxq.h"
#include "features/events/event_popups.h"
#include "features/family/mir_childmanager.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/npc_modules.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/zel_seazoneedit.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/sea_objects.h"
#include "features/ships/ship_windows.h"
#include "features/housing/tev_work.h"
#include "features/ships/mir_ctrlboat.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "ui/gk_button.h"
#include "ui/gk_messageform.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "ui/mir_form.h"
#include "windows/gk_selecttalkerform.h"
#include "windows/tev_comchooseform2.h"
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
#include "world/ground/tev_draw.h"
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

// Another character becomes the whisper target where the player types; a
// press on the own mounted character gets off the mount.
void PressOnCharacter(Tgk_Man& man) {
  if (MapCharacters == nullptr) return;
  if (&man != &MapCharacters->OwnCharacter()) {
    if (GameSettings == nullptr || GameSettings->ClickToWhisper() == 0) return;
    const bool barShown = ControlBar != nullptr && ControlBar->Visible;
    if (ShipPanel != nullptr && ShipPanel->Visible)
      ShipPanel->SetTalkTarget(man.Id);
    else if (WarKindWindow != nullptr && WarKindWindow->Visible && !barShown)
      WarKindWindow->SetTalkTarget(man.Id);
    else if (barShown)
      ControlBar->SetWhisperTarget(man.Id);
    return;
  }
  const uint8_t state = man.ActionState;
  const bool mountedState = (state >= 20 && state <= 25) || (state >= 146 && state <= 151);
  if (OwnRole != nullptr && OwnRole->RidingControl != 0 && mountedState && SceneKindNow() == 0 && man.Riding != 0 &&
      GameSender != nullptr)
    GameSender->SendHorseCommand(2);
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

// The resource work (mode 22): the control bar's buttons and the message
// log still take presses; any other press stops the own character and,
// unless the spot under the mouse is of the kind of the tool in hand (a
// tree for an axe, ...), the work. A press elsewhere thus always ends it.
bool ResourceWorkPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  HoverObject* hover = GameMenuHandler->Hover();
  auto* widget = dynamic_cast<Tgk_GrBasic*>(hover);
  if (button == 0 && widget != nullptr && dynamic_cast<Tgk_Button*>(widget) != nullptr && ControlBar != nullptr &&
      ControlBar->Contains(widget)) {
    widget->MouseDown(shift, x, y);
    return true;
  }
  if (MessageLog != nullptr && hover == MessageLog) {
    if (button == 0)
      MessageLog->DblClick();
    else
      MessageLog->RightMouseDown(shift, x, y);
    return true;
  }
  if (MapCharacters == nullptr || OwnRole == nullptr) return true;
  Tgk_Man& own = MapCharacters->OwnCharacter();
  if (own.ActionState == 1) return true;
  own.StopHere();
  const int32_t zoneKind = GroundMap != nullptr ? GroundMap->WorkKindUnderMouse : -1;
  const auto tool = static_cast<uint16_t>(OwnRole->WorkItemId);
  if (zoneKind >= 1 && zoneKind <= 4 && Tgk_SceneCtrl::IsWorkTool(zoneKind, tool)) return true;
  OwnRole->RunningWorkKind = 0;
  GameCursor->SetMode(0);
  if (GameCursor->QuickSlot < 8) OwnRole->QuickSlots[GameCursor->QuickSlot].ToolFlag = 0;
  if (GameScene != nullptr) GameScene->WorkRunning = 0;
  if (GatheringWork != nullptr) GatheringWork->ShownKind = 0;
  if (OptionListForm != nullptr) OptionListForm->PendingChoice = 0;
  return true;
}

// The server-line button of the control bar, which the practice and the
// tournament locks let through.
bool OnServerLine(const HoverObject* hover) {
  return hover != nullptr && ControlBar != nullptr && ControlBar->ServerLineButton != nullptr &&
         hover == static_cast<const HoverObject*>(ControlBar->ServerLineButton);
}

bool ShownBox(const Tgk_GrBasic* box) { return box == nullptr || box->Visible != 0; }

// While the practice window (and, whatever the busy kind, the cross-server
// side window) is open, a press anywhere but on it or on the server-line
// button is dropped, as long as no box waits for an answer.
bool LockedOutPress(HoverObject* hover) {
  if (GameCursor == nullptr) return false;
  if ((GameCursor->BusyKind < 1 || GameCursor->BusyKind > 3) && DrillWugonForm != nullptr &&
      DrillWugonForm->Visible != 0) {
    const bool allowed = (hover != nullptr && DrillWugonForm->Contains(hover)) || OnServerLine(hover);
    if (!allowed && !ShownBox(SharedMessageBox) && !ShownBox(SharedConfirmBox)) return true;
  }
  if (PXQSidesWindow != nullptr && PXQSidesWindow->Visible != 0) {
    const bool allowed = (hover != nullptr && PXQSidesWindow->Contains(hover)) || OnServerLine(hover);
    if (!allowed && !ShownBox(SharedMessageBox) && !ShownBox(SharedConfirmBox) && !ShownBox(SharedTextPrompt))
      return true;
  }
  return false;
}

// The editor of the headquarters (kinds 6, 7) or home (kinds 8, 9) scene.
LayoutGrid* SceneEditor(int32_t kind) {
  if (kind == 6 || kind == 7) return HqLayout;
  if (kind == 8 || kind == 9) return HomeLayout;
  return nullptr;
}

bool OnHouseMap(int32_t map) { return (map >= 21000 && map <= 21009) || (map >= 22000 && map <= 22006); }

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
  // The ship console sees the keys while it shows, and keeps them while it
  // has the focus.
  if (GameScene != nullptr && ShipPanel != nullptr && ShipPanel->Visible) {
    ShipPanel->KeyDown(key, shift);
    if (GameMenuHandler != nullptr && GameMenuHandler->Focus == ShipPanel) return true;
  }
  return false;
}

bool GameSceneInput::PanelKey(uint16_t& key, uint8_t shift) { return AutoPanel != nullptr && AutoPanel->HandleHotKey(key, shift); }

void GameSceneInput::PreviewKey(uint16_t& key, uint8_t shift) {
  if (SceneKindNow() == 10 && LightPreviewWindow != nullptr) LightPreviewWindow->KeyDown(key, shift);
}

bool GameSceneInput::ArrowKey(uint16_t key, uint8_t) {
  // The editors' and the stock's directions: 1 up, 2 down, 3 left, 4 right.
  const int32_t direction = key == kKeyUp ? 1 : key == kKeyDown ? 2 : key == kKeyLeft ? 3 : 4;
  const int32_t kind = SceneKindNow();
  // In the shipyard the arrows are the stock window's only.
  if (kind == 5) {
    if (ShipyardBar != nullptr && ShipyardBar->Visible) {
      if (direction == 1) ShipyardBar->PreviousPart();
      if (direction == 2) ShipyardBar->NextPart();
      if (direction == 3) ShipyardBar->TabsLeft();
      if (direction == 4) ShipyardBar->TabsRight();
    }
    return true;
  }
  // While the role rides a carriage line below 500 the view stays with it.
  if (OwnRole != nullptr && OwnRole->RideLine != 0 && OwnRole->RideLine < 500) return true;
  if (MapView != nullptr) {
    const bool scrolls = GameSettings == nullptr || GameSettings->ScrollView();
    switch (key) {
      case kKeyUp: MapView->ArrowScroll = scrolls ? 3 : 0; break;
      case kKeyDown: MapView->ArrowScroll = scrolls ? 1 : 0; break;
      case kKeyLeft: MapView->ArrowScroll = scrolls ? 4 : 0; break;
      default: MapView->ArrowScroll = scrolls ? 2 : 0; break;
    }
  }
  if (kind == 7 || kind == 9) {
    if (LayoutGrid* editor = SceneEditor(kind)) editor->ScrollBy(direction);
  } else if (kind == 12 && SeaZoneEditor != nullptr) {
    if (direction == 1) SeaZoneEditor->ScrollUp();
    if (direction == 2) SeaZoneEditor->ScrollDown();
    if (direction == 3) SeaZoneEditor->ScrollLeft();
    if (direction == 4) SeaZoneEditor->ScrollRight();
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
  if (kind == 3) {
    // The activity takes the press first; what it leaves goes to the
    // windows (never to the world behind the game).
    if (!GameScene->ActivityMouseDown(button, shift, y, x) && GameMenuHandler != nullptr)
      GameMenuHandler->ActivityPress(button, shift, x, y);
    return true;
  }
  // The dice game's right press; its left press comes last, when no window
  // took it.
  if (kind == 4 && button == 1) GameScene->DiceMouseDown(button, shift, y, x);
  if (kind == 10 && LightPreviewWindow != nullptr) LightPreviewWindow->PressAt(x, y, button);
  return false;
}

bool GameSceneInput::BusyPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (GameCursor == nullptr || GameMenuHandler == nullptr) return false;
  // Practising: a press that does not cancel the action asks the practice
  // to stop after this round.
  if (GameCursor->BusyKind != 1 && GameCursor->BusyKind != 2 && GameCursor->Mode == 45 && DrillWugonForm != nullptr &&
      DrillWugonForm->Visible != 0) {
    if (!GameMenuHandler->CancelBusyAction(button, shift, x, y)) DrillWugonForm->Idle = 1;
    return true;
  }
  // Composing: a press that does not cancel the step stops the automatic
  // composing after it.
  if (GameCursor->Mode == 48 && ComposeWindow().Visible) {
    if (!GameMenuHandler->CancelBusyAction(button, shift, x, y)) {
      ComposeWindow().AutoOn = 0;
      if (OptionListForm != nullptr) OptionListForm->PendingChoice = 0;
    }
    return true;
  }
  return false;
}

int GameSceneInput::BusyCancelPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (GameMenuHandler == nullptr || GameCursor == nullptr) return -1;
  HoverObject* hover = GameMenuHandler->Hover();
  // The buttons of the control bar and of the whisper window still work.
  auto* button_ = dynamic_cast<Tgk_GrBasic*>(hover);
  if (button_ != nullptr && dynamic_cast<Tgk_Button*>(button_) != nullptr &&
      ((ControlBar != nullptr && ControlBar->Contains(button_)) ||
       (WhisperTargetWindow != nullptr && WhisperTargetWindow->Contains(button_)))) {
    button_->MouseDown(shift, x, y);
    return 1;
  }
  if (MessageLog != nullptr && hover == MessageLog) {
    if (button == 0)
      MessageLog->DblClick();
    else
      MessageLog->RightMouseDown(shift, x, y);
    return 1;
  }
  if (FurnaceWindow != nullptr && FurnaceWindow->Visible) {
    if (GameCursor->Mode == 89 && AdvancedSkillState != nullptr) {
      if (AdvancedSkillState->PorterFlag != 0 && GameSender != nullptr) GameSender->SendPorterCancel();
      AdvancedSkillState->PorterFlag = 0;
      if (GameSender != nullptr) GameSender->SendSkillRequest31();
      InputNotice("合成中断");
    }
    FurnaceWindow->CraftStart = 0;
    if (AdvancedSkillState != nullptr) AdvancedSkillState->FurnaceState = 0;
    return -1;
  }
  // A timed action that nothing here ends by time (no running timed work,
  // no countdown, no composing step) ends by the press, so that the player
  // is never left with a busy cursor.
  const bool timed = (GameScene != nullptr && GameScene->WorkRunning != 0) || GameCursor->CountdownActive != 0 ||
                     GameCursor->Mode == 48;
  if (!timed) return -1;
  if (AdvancedSkillState == nullptr) return 0;
  AdvancedSkillState->PendingWorkValue = 0;
  AdvancedSkillState->WorkFlag = 0;
  return GameCursor->Mode == 88 ? -1 : 0;
}

void GameSceneInput::PressSeen() {
  // A skill work waiting to start at a world object ends with its report.
  if (GameScene == nullptr || GameCursor == nullptr || OwnRole == nullptr) return;
  if (GameScene->ActionFlag != 0 && GameCursor->PendingActionKind == 4) OwnRole->SendWorkCommand(3);
}

bool GameSceneInput::WorkPress(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  if (GameMenuHandler == nullptr || GameCursor == nullptr) return false;
  if (LockedOutPress(GameMenuHandler->Hover())) return true;
  if (SceneKindNow() != 0) return false;
  if (GameCursor->Mode == 22 && !RidesCarriage() && GameCursor->BusyKind != 2) return ResourceWorkPress(button, shift, x, y);
  if (AdvancedSkillState != nullptr && AdvancedSkillState->AreaWorkState == 0) {
    if (dynamic_cast<TMir_ItemNpc*>(GameMenuHandler->Hover()) != nullptr) return false;
    AdvancedSkillState->StopAreaWork();
    AdvancedSkillState->SetWorkState(1);
    GameCursor->SetMode(0);
    GameCursor->ClickPending = 0;
    if (GameScene != nullptr) GameScene->ActionFlag = 0;
    return true;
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
  if (auto* building = dynamic_cast<TTev_NPCModule*>(object)) {
    building->Click();
    return true;
  }
  if (auto* furniture = dynamic_cast<TDOV_NPCModule*>(object)) {
    if (SceneKindNow() == 8) furniture->Click();
    return true;
  }
  if (auto* carriage = dynamic_cast<TMir_Cart*>(object)) {
    // A team's carriage is boarded by its leader; one waiting for
    // passengers by anyone.
    const Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
    if (own == nullptr || own->Group == nullptr || own->GroupLeader != 0 || carriage->State == 1) carriage->Click();
    return true;
  }
  if (auto* lantern = dynamic_cast<TMir_GuessLight*>(object)) {
    lantern->Click();
    return true;
  }
  if (auto* ship = dynamic_cast<TMir_Boat*>(object)) {
    ship->Click();
    return true;
  }
  if (auto* facility = dynamic_cast<Tqel_SeaZoneEqu*>(object)) {
    facility->Click();
    return true;
  }
  // A character takes the press: it never walks the own character onto it.
  if (auto* man = dynamic_cast<Tgk_Man*>(object)) {
    PressOnCharacter(*man);
    return true;
  }
  return false;
}

void GameSceneInput::WorldPress(uint8_t, int32_t x, int32_t y) {
  if (GameScene == nullptr || SceneBlocked() || GameStage == nullptr) return;
  if (GameStage->Stage != Tgk_StageCtrl::StageGame) return;
  if (x < 0 || y < 0 || x >= 800 || y >= 600) return;
  if (RidesCarriage()) return;
  const int32_t kind = GameScene->SceneKind;
  const int32_t viewX = MapView != nullptr ? MapView->OriginX : 0, viewY = MapView != nullptr ? MapView->OriginY : 0;
  // The editing scenes place the selected object at the map point.
  if (kind == 7 || kind == 9) {
    // The engine's undo swaps back to the layout as it was before this press.
    if (kind == 9 && HomeLayout != nullptr && HomeLayout->EditingActive != 0) BackupHomeLayout();
    if (kind == 7 && HqLayout != nullptr && HqLayout->EditingActive != 0) BackupHqLayout();
    LayoutGrid* editor = SceneEditor(kind);
    if (editor != nullptr && editor->Editing != 0) editor->PlaceSelected(x + viewX, y + viewY);
    // The scene update acts at the mouse cell while the button is held.
    if (kind == 9 && HomeLayout != nullptr) HomeLayout->EditMode = 1;
    if (kind == 7 && HqLayout != nullptr) HqLayout->EditMode = 1;
    return;
  }
  if (kind == 12) {
    if (SeaZoneEditor != nullptr) {
      SeaZoneEditor->ButtonHeld = 1;
      SeaZoneEditor->MouseDown(x, y);
    }
    return;
  }
  const bool walkKind = kind == 0 || kind == 1 || kind == 6 || kind == 8;
  if (!walkKind || MapCharacters == nullptr || MapView == nullptr) return;
  if (RoleCounter(3) != 0) return InputNotice("麻痹中......");
  if (RoleCounter(6) != 0) return InputNotice("封穴中......");
  if (RoleCounter(9) > 30) return InputNotice(kComa);
  if (OwnRole != nullptr && OwnRole->AwaitingPartner != 0) return InputNotice("稍待对方回应");
  if (GameStage->StageLock != 0) return;
  int32_t mapX = 0, mapY = 0;
  GroundPressTarget(x, y, MapView->OriginX, MapView->OriginY, mapX, mapY);
  if (GameCursor != nullptr) {
    GameCursor->MapX = mapX;
    GameCursor->MapY = mapY;
  }
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  // A member of a group formation walks after its leader only.
  if (own.Group != nullptr && own.Group->LeaderId != own.Id) return;
  switch (kind) {
    case 0:
      if (OwnRole != nullptr && OwnRole->RunningWorkKind == 5) return;
      if (MapCharacters->JumpMode != 0) {
        MapCharacters->JumpTo(mapX, mapY);
      } else if (own.AboardShip == 0) {
        MapCharacters->ClickWalkGroundMap(mapX, mapY);
      } else if (SeaShips != nullptr) {
        // Aboard: the ship sails there, or on deck the character walks.
        if (SeaShips->OnBoardMode != 0)
          MapCharacters->ClickWalkOnDeck(mapX, mapY);
        else
          SeaShips->SteerOwnShip(mapX, mapY);
      }
      break;
    case 1:
      // On a district map a press on a plot is the plot's, not a walk.
      if (HouseState != nullptr && OnHouseMap(GameScene->MapNumber)) {
        HouseState->ClickPlot(mapX, mapY);
        if (HouseState->PlotHit != 0) {
          HouseState->PlotHit = 0;
          return;
        }
      }
      MapCharacters->ClickWalkSceneMap(mapX, mapY);
      break;
    default: MapCharacters->ClickWalkLayoutMap(mapX, mapY); break;
  }
}

void GameSceneInput::EditorRightPress(uint8_t shift, int32_t x, int32_t y) {
  switch (SceneKindNow()) {
    case 7:
      if (HqWork != nullptr && HqLayout != nullptr && HqLayout->EditingActive != 0)
        TTev_ZoneWorkForm::NextVariant();
      break;
    case 9:
      if (HomeWork != nullptr && HomeLayout != nullptr && HomeLayout->EditingActive != 0)
        TDOV_HomeWorkForm::NextVariant();
      break;
    case 12:
      if (SeaZoneBuildWindow != nullptr) SeaZoneBuildWindow->RightMouseDown(shift, x, y);
      break;
    default: break;
  }
}

bool GameSceneInput::ObjectRightPress(HoverObject* object, uint8_t, int32_t, int32_t) {
  if (auto* furniture = dynamic_cast<TDOV_NPCModule*>(object)) {
    furniture->RightClick();
    return true;
  }
  if (auto* horse = dynamic_cast<Tgk_Horse*>(object)) {
    if (!SceneBlocked() && !Modal()) horse->OpenNameWindow();
    return true;
  }
  if (auto* child = dynamic_cast<TMir_ChildMan*>(object)) {
    child->Click();
    return true;
  }
  return false;
}

void GameSceneInput::LastPress(uint8_t button, uint8_t shift, int32_t x, int32_t y, bool hovered, bool modal) {
  const int32_t kind = SceneKindNow();
  if (!modal) {
    if (kind == 5 && ShipyardModel != nullptr) ShipyardModel->MouseDown(button, shift, x, y);
    if (kind == 11 && LightChoiceData != nullptr) LightChoiceData->PressAt(button, x, y);
  }
  if (hovered) return;
  if (BattleRuns()) {
    BattleScreen->MouseDown(x, y, button);
    return;
  }
  if (kind == 4 && button == 0) GameScene->DiceMouseDown(button, shift, y, x);
  // The contest of map 6457: a right press asks its question.
  if (button == 1 && SceneKindNow() == 0 && OwnRole != nullptr && OwnRole->ContestFlag != 0 &&
      OwnRole->ContestAnswered == 0 && MapCharacters != nullptr && MapCharacters->OwnCharacter().MapNumber == 6457 &&
      GameSender != nullptr)
    GameSender->SendTypedMessage(155, std::string(1, static_cast<char>(42)));
}

// ---- releases, moves, double clicks ----

bool GameSceneInput::SceneRelease(uint8_t button, uint8_t shift, int32_t x, int32_t y) {
  const int32_t kind = SceneKindNow();
  switch (kind) {
    case 3: GameScene->ActivityMouseUp(button, shift, y, x); break;
    case 4: GameScene->DiceMouseUp(button, shift, y, x); break;
    case 5:
      if (ShipyardModel != nullptr) ShipyardModel->MouseUp(button, shift, x, y);
      break;
    case 11:
      if (LightChoiceData != nullptr) LightChoiceData->ReleaseAt(button, x, y);
      break;
    case 7:
    case 9:
      if (LayoutGrid* editor = SceneEditor(kind)) {
        editor->Dragging = 0;
        editor->Released = 1;
      }
      // A carried object is put down once per press.
      if (kind == 9 && HomeLayout != nullptr) HomeLayout->EditMode = 0, HomeLayout->MayPlace = 1;
      if (kind == 7 && HqLayout != nullptr) HqLayout->EditMode = 0, HqLayout->MayPlace = 1;
      break;
    case 12:
      if (SeaZoneEditor != nullptr) SeaZoneEditor->ButtonHeld = 0;
      break;
    default: break;
  }
  // The widget the press went to gets its release as anywhere else, so
  // that the press flags of a press on a window during a game are cleared.
  return false;
}

bool GameSceneInput::SceneMove(uint8_t shift, int32_t x, int32_t y) {
  const int32_t kind = SceneKindNow();
  if (LayoutGrid* editor = SceneEditor(kind)) editor->SetMousePos(x, y);
  if (kind == 12 && SeaZoneEditor != nullptr) SeaZoneEditor->MouseMove(x, y);
  switch (kind) {
    case 3: GameScene->ActivityMouseMove(shift, y, x); return true;
    case 4: GameScene->DiceMouseMove(shift, y, x); break;
    case 5:
      if (ShipyardModel != nullptr) ShipyardModel->MouseMove(shift, x, y);
      break;
    case 11:
      if (LightChoiceData != nullptr) LightChoiceData->DragTo(x, y);
      break;
    default: break;
  }
  return false;
}

void GameSceneInput::LastRelease(uint8_t button, uint8_t, int32_t x, int32_t y) {
  if (BattleRuns()) BattleScreen->MouseUp(x, y, button);
}

void GameSceneInput::LastMove(uint8_t, int32_t x, int32_t y) {
  if (BattleRuns()) {
    BattleScreen->MouseMove(x, y);
    return;
  }
  // The famous-clan lobby's camp buttons: the hand over the other camps'
  // buttons, the arrow over the chosen one's.
  if (GameScene != nullptr && GameCursor != nullptr && GameMenuHandler != nullptr && FamousFightWindow != nullptr &&
      FamousFightWindow->Visible != 0 && FamousFightWindow->ChosenCamp >= 1 && FamousFightWindow->ChosenCamp <= 3) {
    const Tgk_GrBasic* hover = GameMenuHandler->HoverWidget();
    for (size_t i = 0; i < FamousFightWindow->CampButtons.size(); ++i) {
      if (hover == nullptr || hover != FamousFightWindow->CampButtons[i]) continue;
      GameCursor->SetMode(static_cast<int32_t>(i) + 1 == FamousFightWindow->ChosenCamp ? 0 : 8);
    }
  }
  if (GameCursor != nullptr && MapView != nullptr) {
    GameCursor->MapX = MapView->OriginX + x;
    GameCursor->MapY = MapView->OriginY + y;
  }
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

bool GameSceneInput::IsRankPopup(const Tgk_GrBasic* popup) const {
  return popup != nullptr && popup == static_cast<const Tgk_GrBasic*>(RankPopup);
}
