#include "windows/game_screen_keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "windows/game_hot_keys.h"
#include "windows/mir_drillwugon.h"
#include "windows/vrn_gmform.h"
#include "features/events/dov_warkind19form.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_editor.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysbutton.h"
#include "windows/tev_mapform.h"
#include "ui/gk_textinputform.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"
#include "world/overlays/wyl_mapform.h"

GameScreenKeys ScreenKeys;

namespace {

constexpr uint8_t kAltBit = 2;
constexpr uint8_t kCtrlBit = 4;
constexpr uint16_t kKeyEsc = 27;
constexpr uint16_t kKeySpace = 32;
constexpr uint16_t kKeyPageUp = 33;
constexpr uint16_t kKeyPageDown = 34;
constexpr uint16_t kKeyLeft = 37;
constexpr uint16_t kKeyUp = 38;
constexpr uint16_t kKeyRight = 39;
constexpr uint16_t kKeyDown = 40;
constexpr uint16_t kKeyDelete = 46;
constexpr uint16_t kKeyCtrl = 17;
constexpr uint16_t kKeyF1 = 112;
constexpr uint16_t kKeyF4 = 115;
constexpr uint16_t kKeyF8 = 119;
constexpr uint16_t kKeyF9 = 120;
constexpr uint16_t kKeyF10 = 121;
constexpr uint16_t kKeyF11 = 122;
constexpr uint16_t kKeyF12 = 123;
constexpr uint16_t kKeyEnd = 35;
constexpr uint16_t kKeyHome = 36;
constexpr uint16_t kKeyJ = 74;
constexpr uint16_t kKeyM = 77;
constexpr uint16_t kKeyP = 80;
constexpr uint16_t kKeyT = 84;
constexpr uint16_t kKeyZ = 90;
// The cursor's mode while a held Ctrl waits to be released, and the one it
// returns to (the cursor's own numbering).
constexpr int32_t kCursorCtrlWaiting = 10;
constexpr int32_t kCursorCtrlHeld = 2;
constexpr int32_t kCursorDragMode = 22;

bool KeysInGame() { return GameStage != nullptr && GameStage->Stage == Tgk_StageCtrl::StageGame; }

bool KeysBarShown() { return ControlBar != nullptr && ControlBar->Visible != 0; }

// Esc: the side buttons, the fold, the row and the second message window
// (from step 1 it goes straight to shown), and the war-mode window of
// battle kind 19.
void EscapeToggles() {
  if (!KeysInGame()) return;
  ToggleSideButtons();
  if (ControlBar != nullptr) {
    ControlBar->ToggleFoldButton();
    ControlBar->ToggleShortcutRow();
    if (ControlBar->NoteCycle == 1) ControlBar->NoteCycle = 2;
    ControlBar->CycleNoteForm2();
  }
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 19 && WarKindWindow != nullptr &&
      GameMenuHandler != nullptr)
    GameMenuHandler->ShowForm(WarKindWindow, WarKindWindow->Visible == 0);
}

// F1..F8: commands 1010 and 2024 are pressed whatever the cursor and the
// windows do; the others only while the player is free to act.
void PressTagKey(size_t index) {
  if (ControlBar == nullptr) return;
  Tgk_TagButton* button = ControlBar->TagButtonRow[index];
  if (button == nullptr) return;
  const bool always = button->Command == 1010 || button->Command == 2024;
  if (!always) {
    if (GameCursor != nullptr &&
        (GameCursor->ClickAction || GameCursor->Busy != 0 || GameCursor->Mode == kCursorDragMode))
      return;
    if (GameMenuHandler != nullptr && GameMenuHandler->ModalActive != 0) return;
    if (!KeysBarShown()) return;
  }
  button->MouseDown(0, 0, 0);
}

void UseShortcutKey(size_t index) {
  if (!KeysInGame() || !KeysBarShown()) return;
  Tgk_ShortCutImage* image = ControlBar->ShortcutImageRow[index];
  if (image == nullptr) return;
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0;
  image->RightMouseDown(0, mx, my);
}

// Ctrl+M: the big map, except on the farms.
void OpenBigMap() {
  if (GameScene != nullptr && GameScene->MapNumber / 100 == 95) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("农场内无法使用地图", 0);
    return;
  }
  // On the scene maps of the four regions the world map hands over to the
  // region map when it is drawn (the stage's hooks); without a world map
  // window the region map stands in for it, so the next key or a press on it
  // closes it.
  if (WorldMapWindow == nullptr && OpenRegionMap() && GameMenuHandler != nullptr &&
      GameMenuHandler->BigMapWindow == nullptr)
    GameMenuHandler->BigMapWindow = RegionMapWindow;
  if (GameMenuHandler != nullptr) {
    GameMenuHandler->BigMapOpen = 1;
    if (WorldMapWindow != nullptr) WorldMapWindow->MarkerCount = 0;
    if (GameMenuHandler->BigMapWindow != nullptr) GameMenuHandler->SetFocus(GameMenuHandler->BigMapWindow);
  }
  if (GameSender != nullptr) GameSender->SendWorldMapOpen();
}

// Alt+J: fast travel on the ground map for a role on foot with the means.
void FastTravelKey() {
  if (GameScene == nullptr || GameScene->SceneKind != 0 || CurrentFight != nullptr || OwnRole == nullptr ||
      MapCharacters == nullptr)
    return;
  const Tgk_Man& own = MapCharacters->OwnCharacter();
  if (own.Riding != 0 || OwnRole->AboardShip != 0 || OwnRole->RidesCartLine != 0) return;
  if (GameMenuHandler != nullptr && GameMenuHandler->ModalActive != 0) return;
  if (GameCursor != nullptr && GameCursor->ClickPending != 0) return;
  const bool means = OwnRole->WornSlots[2].ItemId == 45307 || OwnRole->WornSlots[8].ItemId == 26099 || OwnRole->InnerForce >= 5;
  if (!means) {
    if (MessageLog != nullptr) MessageLog->ShowNotice("内力不足", 0);
    return;
  }
  // The roster's fast travel is not built yet; the bar takes the focus.
  if (ControlBar != nullptr && GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ControlBar);
}

// The numbers of a game-master prompt's answer separated by '-' ("1000-48-96").
std::vector<int32_t> DashNumbers(const std::string& text) {
  std::vector<int32_t> out;
  int64_t n = 0;
  bool digits = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      n = std::min<int64_t>(n * 10 + (c - '0'), 1000000000);
      digits = true;
    } else if (c == '-') {
      if (!digits) return {};
      out.push_back(static_cast<int32_t>(n));
      n = 0;
      digits = false;
    } else {
      return {};
    }
  }
  if (digits) out.push_back(static_cast<int32_t>(n));
  return out;
}

// The game master's prompts: a scene and point to go to, a map event to
// run, the headquarters scene and seconds of Home.
void AskGm(const char* prompt, TextAnswer answer) {
  if (SharedTextPrompt != nullptr) SharedTextPrompt->AskText(prompt, std::move(answer), nullptr);
}

void GmSceneJumpAnswered(DialogContext, bool ok, const std::string& text) {
  const std::vector<int32_t> v = DashNumbers(text);
  if (!ok || v.size() != 3 || v[0] > 65535 || GameScene == nullptr || MapCharacters == nullptr) return;
  GameScene->ChangeScene(static_cast<uint16_t>(v[0]));
  MapCharacters->OwnCharacter().PlaceAt(v[1], v[2], MapCharacters->OwnCharacter().Direction);
}

void GmEventAnswered(DialogContext, bool ok, const std::string& text) {
#ifndef NDEBUG
  if (ok && MapEvents != nullptr) MapEvents->RunEventByNumber(text);
#else
  (void)ok;
  (void)text;
#endif
}

void GmHqAnswered(DialogContext, bool ok, const std::string& text) {
  const std::vector<int32_t> v = DashNumbers(text);
  if (!ok || v.size() != 2 || GameMenuHandler == nullptr) return;
  GameMenuHandler->HqScene = v[0];
  GameMenuHandler->HqSeconds = v[1];
}

void ClearLogByKey() {
  if (MessageLog == nullptr) return;
  MessageLog->ClearLog();
  MessageLog->ShowNotice("荧幕对话清除", 0);
}

}  // namespace

bool GameScreenKeys::HotKey(uint16_t& key, uint8_t shift) {
  const bool alt = (shift & kAltBit) != 0;
  const bool ctrl = (shift & kCtrlBit) != 0;
  const bool fight = CurrentFight != nullptr;
  const bool gm = GameMasterMode != 0;
  // The rows in their test order; a row that does not end the routing lets
  // the later rows be tested.
  if (key == kKeyEsc) {
    EscapeToggles();
    return true;
  }
  if (alt && key == kKeyF4 && GameStage != nullptr) GameStage->QuietClosed = 1;
  if (alt && key == kKeySpace) {
    if (MessageLog != nullptr) MessageLog->StepModeByKey();
    return true;
  }
  if (ctrl && key == kKeyM && !fight) {
    OpenBigMap();
    return true;
  }
  if (alt && key == kKeyP && GameScene != nullptr) {
    TakeScreenshot();
    return true;
  }
  if (alt && key == kKeyJ && GameScene != nullptr) {
    FastTravelKey();
    return true;
  }
  if (alt && key == kKeyT && gm && GameScene != nullptr) {
    if (GmPanel != nullptr && GmPanel->JumpTargetId != 0 && GameSender != nullptr)
      GameSender->SendGmCommand(GmPanel->JumpTargetId, 3);
    return true;
  }
  if (alt && key == kKeyZ && gm) RepeatGmCommand();
  if (key == kKeyCtrl && GameCursor != nullptr && GameCursor->Mode == kCursorCtrlWaiting) {
    GameCursor->SetMode(kCursorCtrlHeld);
    return true;
  }
  if (key >= kKeyF1 && key <= kKeyF12 && fight && (alt || ctrl)) {
    if (BattleScreen != nullptr) {
      if (alt)
        BattleScreen->UseMartialArtHotkey(key, 0);
      else
        BattleScreen->UseAttackArtHotkey(key);
    }
    return true;
  }
  if (key >= kKeyF1 && key <= kKeyF8) {
    PressTagKey(key - kKeyF1);
    return true;
  }
  if (key == kKeyF9 && gm) {
    OpenGmPanel();
    return true;
  }
  if (key == kKeyF10) {
    if (gm && GameScene != nullptr && OwnRole != nullptr) AskGm("场景号码-X-Y", GmSceneJumpAnswered);
    return true;
  }
  if (key == kKeyF11) {
    if (gm && GameScene != nullptr && OwnRole != nullptr) AskGm("EvtNO:", GmEventAnswered);
    return !fight;
  }
  if (key == kKeyF12) {
    // Later wave: the battle test settings' reload (subsystem 9's file) and
    // the automation panel (subsystem 23) answer F12.
    return true;
  }
  if (alt && key >= '1' && key <= '8') {
    UseShortcutKey(key - '1');
    return true;
  }
  if (ctrl && key >= '1' && key <= '5' && !fight && (DrillWugonForm == nullptr || DrillWugonForm->Visible == 0) &&
      (GameMenuHandler == nullptr || GameMenuHandler->ModalActive == 0)) {
    Tgk_SysButton* button = SideButtons[static_cast<size_t>(key - '1')];
    if (button != nullptr)
      button->MouseDown(0, GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0,
                        GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0);
    return true;
  }
  if (key == kKeyHome && gm && !fight && GameSender != nullptr) GameSender->SendHqScene();
  if (key == kKeyEnd && gm && !fight) AskGm("总坛场景-秒数", GmHqAnswered);
  return false;
}

void GameScreenKeys::KeySeen(uint16_t key, uint8_t) {
  if (key == kKeyCtrl && GameScene != nullptr && ControlBar != nullptr) ControlBar->CtrlHeld = 1;
}

void GameScreenKeys::NavigationKey(uint16_t key, uint8_t shift) {
  const bool ctrl = (shift & kCtrlBit) != 0;
  if (ctrl && (key == kKeyPageUp || key == kKeyPageDown || (key >= kKeyLeft && key <= kKeyDown))) {
    if (!KeysBarShown()) return;
    switch (key) {
      case kKeyPageUp: ControlBar->FirstShortcutPage(); break;
      case kKeyPageDown: ControlBar->LastShortcutPage(); break;
      case kKeyLeft: ControlBar->PrevShortcutPage(); break;
      case kKeyRight: ControlBar->NextShortcutPage(); break;
      case kKeyUp: ControlBar->PrevTagPage(); break;
      default: ControlBar->NextTagPage(); break;
    }
    return;
  }
  if (key >= kKeyLeft && key <= kKeyDown) return;  // the map view's scrolling
  if (key == kKeyDelete) {
    ClearLogByKey();
    return;
  }
  if (ctrl || !KeysBarShown() || ControlBar->ChatEditor == nullptr) return;
  if (GameScene != nullptr && GameScene->SceneKind == 5) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(ControlBar->ChatEditor);
}

void GameScreenKeys::KeyReleased(uint16_t key, uint8_t) {
  if (key != kKeyCtrl || GameScene == nullptr) return;
  if (ControlBar != nullptr) ControlBar->CtrlHeld = 0;
  if (GameCursor != nullptr && GameCursor->Mode == kCursorCtrlHeld) GameCursor->SetMode(kCursorCtrlWaiting);
}
