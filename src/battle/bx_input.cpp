// The battle screen's share of the player's keyboard and mouse: command hot
// keys, martial-art hot keys, the view's arrow keys, the leave request of a
// decided fight, the target choice with the mouse, the mercenary list by
// double click and the keys of test and staff characters. The commands
// themselves are carried out by the player's battle actions, which this file
// only calls.
#include "battle/bx_input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "battle/bx.h"
#include "battle/bx_buttons.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_rules.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_marks.h"
#include "chars/gk_role.h"
#include "features/events/dov_warkind19form.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_editor.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_wugonform.h"
#include "windows/vrn_kfmanager.h"
#include "windows/vy_mercenaryform.h"
#include "world/gk_scenectrl.h"

std::vector<int32_t> BattleTestCharacterIds;
std::vector<int32_t> BattleStaffCharacterIds;

namespace {

// These are Windows virtual-key codes. Letter keys have the code of their capital letter, so the
// hot-key tables can compare a key with 'W' directly; kInputZ is simply 'Z'.
constexpr uint16_t kInputCtrl = 17;
constexpr uint16_t kInputPause = 19;
constexpr uint16_t kInputLeft = 37;
constexpr uint16_t kInputUp = 38;
constexpr uint16_t kInputRight = 39;
constexpr uint16_t kInputDown = 40;
constexpr uint16_t kInputInsert = 45;
constexpr uint16_t kInputZ = 90;
constexpr uint16_t kInputF1 = 112;
constexpr uint16_t kInputF11 = 122;

// Keeps just the latest event. Count goes up every time, so two identical events in a row can
// still be told apart.
void SeeInput(TBX::InputSeen& seen, char kind, int32_t x, int32_t y, uint16_t key, uint8_t extra) {
  seen.Kind = kind;
  seen.X = x;
  seen.Y = y;
  seen.Key = key;
  seen.Extra = extra;
  ++seen.Count;
}

void InputNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool InputIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// An empty list matches no one, so unset id lists switch their keys off.
bool Listed(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool HoldsMusket(const Human& h) { return InputIn(h.WeaponItemId, 14901, 14911); }

// A sub-window command (equipment, arts, system, attributes) is open, the
// own fighter acts, the battle kind has no hot arts, or it is a siege engine.
bool ArtHotkeyRefused(const TBX_Fight& f) {
  const Human& own = f.People[0];
  return InputIn(f.CommandState.CommandPath[1], 12, 15) || own.ActionCode != 0 || f.BattleKind == 9 ||
         f.BattleKind == 19 || own.SiegeRole == 1 || own.SiegeRole == 2;
}

std::string ArtName(int32_t art) { return KFData != nullptr ? KFData->GetKFName(art) : std::string(); }

// Wipes the target and area marks of the whole grid and leaves the other marks of a cell, such as
// MoveMark, alone.
void ClearRangeMarks(TBX_Fight& f) {
  // GridExtent is the last index, not a count, so the loops include it; the clamp keeps them
  // inside the grid arrays.
  const int32_t top = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  for (int32_t r = 0; r <= top; ++r)
    for (int32_t c = 0; c <= top; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      cell.TargetMark = 0;
      cell.AreaMark = 0;
    }
}

}  // namespace

uint8_t BattleHotkeyCommand(uint16_t key) {
  // Z, X, C and V give 30 to 33, and CommandHotkey relies on these being consecutive when it turns
  // them into seat commands 1 to 4.
  switch (key) {
    case 'W': return 1;
    case 'A': return 2;
    case 'S': return 3;
    case 'T': return 4;
    case 'P': return 5;
    case 'M': return 6;
    case 'G': return 7;
    case 'R': return 9;
    case 'E': return 10;
    case 'D': return 16;
    case 'I': return 17;
    case 'J': return 18;
    case 'H': return 19;
    case 'F': return 27;
    case 'Z': return 30;
    case 'X': return 31;
    case 'C': return 32;
    case 'V': return 33;
    case 'L': return 34;
    default: return 0;
  }
}

bool IsBattleTestCharacter(int32_t charId) {
  return GameMasterMode != 0 && Listed(BattleTestCharacterIds, charId);
}

bool IsBattleStaffCharacter(int32_t charId) {
  // Only the server grants game-master mode; the id must also be named in
  // the settings, as a staff id or as a special game-master character. No
  // id of the client's own counts.
  if (GameMasterMode != 0 && Listed(BattleStaffCharacterIds, charId)) return true;
  return GameStage != nullptr && charId != 0 && GameStage->IsGmSpecialKind(charId);
}

bool IsBattleDebugCharacter(int32_t ownFighterId) {
  // The test against 0 keeps an unset fighter id from matching an unset first entry of the debug
  // log ids.
  return GameMasterMode != 0 && ownFighterId != 0 && ownFighterId == BattleOwnCharId() &&
         ownFighterId == DebugLogIds[0];
}

// Handles one key in a fixed order: Ctrl state, view scrolling, commands, leaving a decided fight,
// ending a watched fight, staff keys. A step may end the fight and replace CurrentFight, so the
// pointer is compared again before f is used by the next step.
void TBX::KeyDown(uint16_t key, uint8_t shiftA) {
  SeeInput(LastInput, 'k', 0, 0, key, shiftA);
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  Human& own = f.Own();
  if (key == kInputCtrl) {
    // Has to be set before CommandHotkey runs, since no letter counts as a command without it.
    // KeyUp takes it back.
    f.CtrlHeld = 1;
    // CtrlMark is raised only if the cell under the pointer is already a marked target at this
    // moment.
    if (f.CtrlMark == 0 && f.Cell(f.HoverRow, f.HoverColumn).TargetMark != 0) f.CtrlMark = 1;
    // A loaded musket aims with Ctrl only while it is not reloading: the
    // marks of the last aim go while the reload runs.
    KTime* reload = f.TimerOf(own.ActionTimer);
    if (own.CharId == BattleOwnCharId() && HoldsMusket(own) && own.CharId < 100000000 && reload != nullptr) {
      f.CtrlMark = 0;
      if (reload->Armed == 0) ClearRangeMarks(f);
    }
  }
  switch (key) {
    case kInputLeft: f.ScrollLeft = 1; break;
    case kInputUp: f.ScrollUp = 1; break;
    case kInputRight: f.ScrollRight = 1; break;
    case kInputDown: f.ScrollDown = 1; break;
    default: break;
  }
  static constexpr char kWarKeys[] = "ABDFGIOSW";
  // The limit of 128 guards the cast to char: key 321 would be cut down to 65 and pass for 'A'.
  const bool warKey = key < 128 && key != 0 && std::string_view(kWarKeys).find(static_cast<char>(key)) != std::string_view::npos;
  // In battle kind 19 these letters belong to the war window. They do not fall through to the
  // battle commands, even when that window does not exist.
  if (f.BattleKind == 19 && warKey) {
    if (WarKindWindow != nullptr) WarKindWindow->HandleKey(key);
  } else {
    CommandHotkey(key);
  }
  // The fight may have ended under the command (a flight that succeeded).
  if (CurrentFight != &f) return;
  // Once a result stands, any key asks to leave, which shortens the wait in JudgeResult from 15
  // seconds to one. Battle kind 14 does not take this way out.
  if (f.ResultCode != 0 && f.BattleKind != 14) {
    f.LeaveRequested = 1;
    f.JudgeResult();
  }
  if (CurrentFight != &f) return;
  // F11 ends watching. JudgeNow gets past the five-second guard at the start of a battle, and code
  // 33 is one of the two that JudgeResult reports without waiting.
  if (key == kInputF11 && f.ViewMode == 6) {
    f.ResultCode = 33;
    f.JudgeNow = 1;
    f.JudgeResult();
  }
  if (CurrentFight != &f) return;
  if (IsBattleStaffCharacter(f.Own().CharId)) {
    if (key == kInputInsert) SendBattleCommand(245, 1, 0);
    // Pause works as a toggle on the local NpcHold flag; Insert above sends a command to the
    // server instead.
    if (key == kInputPause) f.NpcHold = f.NpcHold != 0 ? 0 : 1;
  }
}

// Turns a letter into a battle command when the own fighter is free to act. Refusals come in two
// forms: a plain return ends the key's handling, while setting cmd to 0 drops the command but
// still lets TargetIdEntry see the key.
void TBX::CommandHotkey(uint16_t key) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  Human& own = f.Own();
  CommandMenuState& m = f.CommandState;
  // All of these must hold: not watching, full gauge, no action running, Ctrl down, the menu on
  // its first level and none of the sub-windows 12 to 15 open.
  const bool ready = f.ViewMode != 6 && GaugeFull(f) && own.ActionCode == 0 && f.CtrlHeld != 0 &&
                     m.CommandMenuLevel == 1 && !InputIn(m.OwnActionMode(), 12, 15);
  if (ready) {
    int32_t cmd = BattleHotkeyCommand(key);
    const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
    if (map == 2807 && (InputIn(cmd, 4, 6) || cmd == 9 || cmd == 10)) return;
    if (f.BattleKind == 19 && cmd != 1 && cmd != 2) return;
    // Commands 30 to 33 stand for seats 1 to 4, so X, which is 31, asks about seat 2.
    if (InputIn(cmd, 30, 33) && !CanUseSeatCommand(f, cmd - 29)) cmd = 0;
    if (cmd == 27 && !OwnHasArtGroup5500(f)) cmd = 0;
    // A prepared item blocks every command. The notice shows only if a command is still left after
    // the tests above, so other letters stay silent.
    if (cmd != 0 && own.PreparedArtId != 0) {
      cmd = 0;
      InputNotice("此状态下无法使用热键");
    }
    if (f.BattleKind == 15 && !(InputIn(cmd, 1, 4) || cmd == 10)) return;
    if ((own.SiegeRole == 1 || own.SiegeRole == 2) && cmd != 1 && cmd != 3 && cmd != 10) return;
    if (cmd != 0) {
      // The old mode and its marks go first, then the new command is stored in both fields, since
      // IssueBattleCommand is given no command number of its own.
      m.OwnActionMode() = 0;
      battle_rules::MarkBattleCells(f, 3, 0);
      m.ChosenCommand = static_cast<uint8_t>(cmd);
      m.OwnActionMode() = static_cast<uint8_t>(cmd);
      IssueBattleCommand(f, true);
      // The command may have ended the fight, and f would then refer to a fight that is no longer
      // current.
      if (CurrentFight != &f) return;
    }
  }
  TargetIdEntry(key);
}

// Works over several key presses with TargetIdFilter as its state: Ctrl+Z opens the prompt and
// sets 1, and a later key press reads the typed text and puts the id in its place.
void TBX::TargetIdEntry(uint16_t key) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  if (!IsBattleTestCharacter(f.Own().CharId)) return;
  if (f.TargetIdFilter == 1 && SharedTextPrompt != nullptr && SharedTextPrompt->TextEditor != nullptr) {
    Tgk_Editor& edit = *SharedTextPrompt->TextEditor;
    // The letter of the hot key that opened the prompt lands in the box as
    // its first character.
    if (!edit.Text.empty() && !std::isdigit(static_cast<unsigned char>(edit.Text[0])))
      edit.SetText(std::string_view(edit.Text).substr(1));
    int32_t id = 0;
    const std::string& t = edit.Text;
    // The whole text must be one number that fits 32 bits. "12a" stops before the end and is
    // refused, as are an empty box and an overflowing number; the filter then stays at 1 and the
    // next key tries again.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), id);
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
      InputNotice("输入ID不正确");
    else
      f.TargetIdFilter = id;
  }
  if (f.CtrlHeld != 0 && key == kInputZ) {
    // The prompt's own callback does nothing, because the text is read straight from the editor by
    // the block above.
    if (SharedTextPrompt != nullptr)
      SharedTextPrompt->AskText("输入目标者ID", [](DialogContext, bool, const std::string&) {}, GameScene);
    f.TargetIdFilter = 1;
    // Ctrl counts as released from here on, so a plain Z does not open the prompt again until Ctrl
    // goes down once more.
    f.CtrlHeld = 0;
  }
}

// Picks an art from the hot-key row of the weapon in hand. No attack is issued here: the choice
// goes to the server and PendingAttackArt makes MouseDown ignore the field in the meantime.
void TBX::UseAttackArtHotkey(uint16_t key) {
  SeeInput(LastInput, 'c', 0, 0, key, 0);
  if (CurrentFight == nullptr || key < kInputF1 || key > kInputF1 + 11) return;
  TBX_Fight& f = *CurrentFight;
  if (ArtHotkeyRefused(f)) return;
  // F1 to F12 become slots 0 to 11; F5 is 116 - 112 = slot 4.
  const size_t slot = static_cast<size_t>(key - kInputF1);
  const uint8_t weaponClass = WeaponGroupIndex(OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0);
  // A weapon class outside the table counts as an empty slot, so the player gets the notice and
  // the table is not read past its end.
  const uint16_t art =
      weaponClass < Tgk_WugonForm::WeaponHotKeys.size() ? Tgk_WugonForm::WeaponHotKeys[weaponClass][slot] : 0;
  if (art == 0) {
    InputNotice("无此武功热键");
    return;
  }
  InputNotice("选用" + ArtName(art));
  if (GameSender != nullptr) GameSender->SendSelectMartialArt(weaponClass, art);
  f.PendingAttackArt = 1;
}

void TBX::UseMartialArtHotkey(uint16_t key, int32_t kind) {
  SeeInput(LastInput, 'a', 0, 0, key, static_cast<uint8_t>(kind));
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  if (ArtHotkeyRefused(f) || !OwnHasArtGroup5500(f)) return;
  // There are two ways to name a slot. Kind 0 takes it from the function key; kinds 1 to 3 carry
  // it themselves and ignore the key, so kind 2 is slot 1. Anything else leaves -1 and ends the
  // call.
  int32_t slot = -1;
  if (kind == 0 && key >= kInputF1 && key <= kInputF1 + 11) slot = key - kInputF1;
  if (kind >= 1 && kind <= 3) slot = kind - 1;
  if (slot < 0) return;
  const int32_t art = UsableWeaponArt(slot);
  if (art == 0) {
    InputNotice("无此武功热键");
    return;
  }
  InputNotice("选用" + ArtName(art));
  // The class sent is a fixed 16, where the attack hot key sends the class of the weapon worn.
  if (GameSender != nullptr) GameSender->SendSelectMartialArt(16, static_cast<uint16_t>(art));
  f.PendingUltimateArt = 1;
}

// Undoes what KeyDown switched on. Without it the view would go on scrolling and letters would go
// on counting as commands.
void TBX::KeyUp(uint16_t key) {
  SeeInput(LastInput, 'u', 0, 0, key, 0);
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  switch (key) {
    case kInputLeft: f.ScrollLeft = 0; break;
    case kInputUp: f.ScrollUp = 0; break;
    case kInputRight: f.ScrollRight = 0; break;
    case kInputDown: f.ScrollDown = 0; break;
    case kInputCtrl:
      f.CtrlHeld = 0;
      f.CtrlMark = 0;
      break;
    default: break;
  }
}

void TBX::MouseDown(int32_t x, int32_t y, uint8_t button) {
  SeeInput(LastInput, 'p', x, y, 0, button);
  // Buttons numbered above 1 are noted in LastInput but do nothing on the field.
  if (CurrentFight == nullptr || button > 1) return;
  // While an art chosen by a function key awaits the server, the field
  // takes no presses: the answer issues the command itself.
  if (CurrentFight->PendingAttackArt != 0 || CurrentFight->PendingUltimateArt != 0) return;
  SelectBattleTarget(*CurrentFight, x, y, button);
}

void TBX::MouseUp(int32_t x, int32_t y, uint8_t button) {
  SeeInput(LastInput, 'r', x, y, 0, button);
  // Unlike MouseDown, this checks neither the button nor a pending art, so a press that began
  // earlier can still be ended.
  if (CurrentFight != nullptr) EndPointerPress(*CurrentFight);
}

void TBX::MouseMove(int32_t x, int32_t y) {
  SeeInput(LastInput, 'm', x, y, 0, 0);
  if (CurrentFight != nullptr) PointerMoved(*CurrentFight, x, y);
}

// Opens the mercenary list when the pointer is on the cell of the own follower. The window comes
// up first and the request for its contents follows.
void TBX::DblClick() {
  SeeInput(LastInput, 'd', 0, 0, 0, 0);
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  const int32_t slot = f.Own().FollowerSlot;
  // FollowerSlot is used as an index into Npcs just below, so a value outside the table has to
  // stop here.
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  const Human& follower = f.Npcs[slot];
  if (follower.Column != f.HoverColumn || follower.Row != f.HoverRow) return;
  if (MercenaryWindow == nullptr || MercenaryWindow->ModeChooser == nullptr) return;
  MercenaryWindow->ModeChooser->ShowList(0);
  if (GameSender != nullptr) GameSender->SendMercenaryListRequest();
}
