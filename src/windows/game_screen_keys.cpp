#include "windows/game_screen_keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "autopanel/tform3.h"
#include "battle/battle_test_settings.h"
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
// battle kind 19. It closes no window, also with one open: a window closes
// by its close control or its own buttons.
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
        (GameCursor->ClickPending != 0 || GameCursor->Busy != 0 || GameCursor->Mode == kCursorDragMode))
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
    if (WorldMapWindow != nullptr) {
      // Its page is chosen again from the current map, and its markers come
      // with the answer.
      WorldMapWindow->PageChosen = 0;
      WorldMapWindow->MarkerCount = 0;
    }
    if (GameMenuHandler->BigMapWindow != nullptr) GameMenuHandler->SetFocus(GameMenuHandler->BigMapWindow);
  }
  if (GameSender != nullptr) GameSender->SendWorldMapOpen();
}

// Alt+J: the roster's jump mode on the ground map for a role on foot with the
// means; the next ground press is the jump's target.
void JumpModeKey() {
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
  MapCharacters->JumpMode = 1;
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

// ---- the hot keys ----
// One row per hot key, in the order they are tested: a row is taken when
// its key and its condition hold; a taken row runs its effect and then ends
// the routing or lets the later rows be tested.

namespace {

enum class HotKeyEnds : uint8_t { Yes, No, OutsideBattle };

struct HotKeyRow {
  bool (*taken)(uint16_t key, uint8_t shift);
  void (*effect)(uint16_t key);
  HotKeyEnds ends;
};

bool Alt(uint8_t shift) { return (shift & kAltBit) != 0; }
bool Ctrl(uint8_t shift) { return (shift & kCtrlBit) != 0; }
bool Fighting() { return CurrentFight != nullptr; }
// The game-master keys answer only the server's game-master grant.
bool GameMaster() { return GameMasterMode != 0; }
bool FunctionKey(uint16_t key) { return key >= kKeyF1 && key <= kKeyF12; }
int32_t MouseXNow() { return GameMenuHandler != nullptr ? GameMenuHandler->MouseX : 0; }
int32_t MouseYNow() { return GameMenuHandler != nullptr ? GameMenuHandler->MouseY : 0; }

void QuietClose(uint16_t) {
  if (GameStage != nullptr) GameStage->QuietClosed = 1;
}

void StepLogMode(uint16_t) {
  if (MessageLog != nullptr) MessageLog->StepModeByKey();
}

void AltT(uint16_t) {
  if (GmPanel != nullptr && GmPanel->JumpTargetId != 0 && GameSender != nullptr)
    GameSender->SendGmCommand(GmPanel->JumpTargetId, 3);
}

void BattleArtKey(uint16_t key) {
  if (BattleScreen != nullptr) BattleScreen->UseMartialArtHotkey(key, 0);
}

void BattleSecondKey(uint16_t key) {
  if (BattleScreen != nullptr) BattleScreen->UseAttackArtHotkey(key);
}

void SceneJumpPrompt(uint16_t) {
  if (GameMaster() && GameScene != nullptr && OwnRole != nullptr) AskGm("场景号码-X-Y", GmSceneJumpAnswered);
}

void EventPrompt(uint16_t) {
  if (GameMaster() && GameScene != nullptr && OwnRole != nullptr) AskGm("EvtNO:", GmEventAnswered);
}

// F12: a game master reads the battle test settings again; the automation
// panel shows or hides.
void F12Key(uint16_t) {
  if (!KeysInGame()) return;
  if (GameMaster()) ReloadBattleTestSettingsByKey();
  if (AutoPanel != nullptr) AutoPanel->TogglePanel(true);
}

void SideButtonKey(uint16_t key) {
  Tgk_SysButton* button = SideButtons[static_cast<size_t>(key - '1')];
  if (button != nullptr) button->MouseDown(0, MouseXNow(), MouseYNow());
}

void HqPrompt(uint16_t) {
  if (GameMaster() && !Fighting()) AskGm("总坛场景-秒数", GmHqAnswered);
}

void HqStart(uint16_t) {
  if (GameMaster() && !Fighting() && GameSender != nullptr) GameSender->SendHqScene();
}

const HotKeyRow kHotKeys[] = {
    // 1 Esc: the side buttons, the bar's fold and row, the message windows.
    {[](uint16_t k, uint8_t) { return k == kKeyEsc; }, [](uint16_t) { EscapeToggles(); }, HotKeyEnds::Yes},
    // 2 Alt+F4: no automatic relogin once the window closes.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k == kKeyF4; }, QuietClose, HotKeyEnds::No},
    // 3 Alt+Space: the message log's display mode.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k == kKeySpace; }, StepLogMode, HotKeyEnds::Yes},
    // 4 Ctrl+M: the big map, outside battles.
    {[](uint16_t k, uint8_t s) { return Ctrl(s) && k == kKeyM && !Fighting(); }, [](uint16_t) { OpenBigMap(); },
     HotKeyEnds::Yes},
    // 5 Alt+P: the screenshot.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k == kKeyP && GameScene != nullptr; },
     [](uint16_t) { TakeScreenshot(); }, HotKeyEnds::Yes},
    // 6 Alt+J: fast travel.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k == kKeyJ && GameScene != nullptr; },
     [](uint16_t) { JumpModeKey(); }, HotKeyEnds::Yes},
    // 7 Alt+T: the game master jumps to the panel's target.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k == kKeyT && GameMaster() && GameScene != nullptr; }, AltT,
     HotKeyEnds::Yes},
    // 8 Alt+Z: the last game-master command again.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k == kKeyZ && GameMaster(); }, [](uint16_t) { RepeatGmCommand(); },
     HotKeyEnds::No},
    // 9 Ctrl while the cursor waits for it.
    {[](uint16_t k, uint8_t) { return k == kKeyCtrl && GameCursor != nullptr && GameCursor->Mode == kCursorCtrlWaiting; },
     [](uint16_t) { GameCursor->SetMode(kCursorCtrlHeld); }, HotKeyEnds::Yes},
    // 10 Alt+F1..F12 in a battle: the battle's martial-art key.
    {[](uint16_t k, uint8_t s) { return Alt(s) && FunctionKey(k) && Fighting(); }, BattleArtKey, HotKeyEnds::Yes},
    // 11 Ctrl+F1..F12 in a battle: the battle's second key.
    {[](uint16_t k, uint8_t s) { return Ctrl(s) && FunctionKey(k) && Fighting(); }, BattleSecondKey,
     HotKeyEnds::Yes},
    // 12 F1..F8: the bar's tag buttons.
    {[](uint16_t k, uint8_t) { return k >= kKeyF1 && k <= kKeyF8; },
     [](uint16_t k) { PressTagKey(static_cast<size_t>(k - kKeyF1)); }, HotKeyEnds::Yes},
    // 13 F9: the game-master panel. (The debug switch that follows it in the
    // original table answered other game-master ids; with the server's grant
    // as the only gate this row takes every F9 of a game master.)
    {[](uint16_t k, uint8_t) { return k == kKeyF9 && GameMaster(); }, [](uint16_t) { OpenGmPanel(); },
     HotKeyEnds::Yes},
    // 15 F10: the game master's scene and point prompt.
    {[](uint16_t k, uint8_t) { return k == kKeyF10; }, SceneJumpPrompt, HotKeyEnds::Yes},
    // 16 F11: the game master's map-event prompt; in a battle the key goes on.
    {[](uint16_t k, uint8_t) { return k == kKeyF11; }, EventPrompt, HotKeyEnds::OutsideBattle},
    // 17 F12: the battle test settings and the automation panel.
    {[](uint16_t k, uint8_t) { return k == kKeyF12; }, F12Key, HotKeyEnds::Yes},
    // 18 Alt+1..Alt+8: the bar's shortcut slots.
    {[](uint16_t k, uint8_t s) { return Alt(s) && k >= '1' && k <= '8'; },
     [](uint16_t k) { UseShortcutKey(static_cast<size_t>(k - '1')); }, HotKeyEnds::Yes},
    // 19 Ctrl+1..Ctrl+5: the side buttons, while the player is free.
    {[](uint16_t k, uint8_t s) {
       return Ctrl(s) && k >= '1' && k <= '5' && !Fighting() && (DrillWugonForm == nullptr || DrillWugonForm->Visible == 0) &&
              (GameMenuHandler == nullptr || GameMenuHandler->ModalActive == 0);
     },
     SideButtonKey, HotKeyEnds::Yes},
    // 20 End: the game master's headquarters prompt.
    {[](uint16_t k, uint8_t) { return k == kKeyEnd; }, HqPrompt, HotKeyEnds::No},
    // 21 Home: the headquarters scene starts.
    {[](uint16_t k, uint8_t) { return k == kKeyHome; }, HqStart, HotKeyEnds::No},
};

}  // namespace

bool GameScreenKeys::HotKey(uint16_t& key, uint8_t shift) {
  for (const HotKeyRow& row : kHotKeys) {
    if (!row.taken(key, shift)) continue;
    row.effect(key);
    if (row.ends == HotKeyEnds::Yes || (row.ends == HotKeyEnds::OutsideBattle && !Fighting())) return true;
  }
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
